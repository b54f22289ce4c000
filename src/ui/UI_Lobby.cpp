#include "ui/UI_Lobby.h"

#include <cstdio>
#include <utility>
#include <vector>
#include "engine/Registered.h"

#include "board/GameDefine.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "platform/CallAndroid.h"
#include "ui/GoldCollect.h"
#include "ui/MenuRow.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Challenge.h"
#include "ui/UI_Help.h"
#include "ui/UI_LoadTips.h"
#include "ui/UI_Reward.h"
#include "ui/UI_Shop.h"

namespace {
constexpr int kModeCount = 4;
const char* const kModeButtons[kModeCount] = {"BG/Arder9x9Btn", "BG/Classic9x9Btn", "BG/Classic7x7Btn",
                                              "BG/SpecialBtn"};
// The menu row's buttons from left to right; whichever are switched off give up their place.
const char* const kMenuRow[] = {"BG/SignBtn", "BG/ShopBtn", "BG/ManorBtn",  "BG/SkinShopBtn",
                                "BG/RankBtn", "BG/HelpBtn", "BG/SettingBtn"};

// The code offered from outside until the lobby opens it.
std::string& OfferedChallenge() {
    static std::string code;
    return code;
}

// Time since the last free-gold reward, split into whole days, hours, minutes and seconds.
engine::TimeSpanParts SinceLastShare() {
    return engine::TimeSpanParts::Of(engine::Clock::Now().SecondsSince(GameSave::Instance().g_lastShareTime));
}
}  // namespace

UI_Lobby* UI_Lobby::Instance() { return engine::Registered<UI_Lobby>::Get(); }

void UI_Lobby::Awake() {
    engine::Registered<UI_Lobby>::Offer(this);
    if (auto* host = CallAndroid::Instance(); host && Instance() == this)
        host->onAgeReported.Connect(*this, [this] { HideHealthNotice(); });
    Logo = FindNode("BG/Logo");
    Gold = FindNode("BG/Gold");
    HealthNoticePage = FindNode("Spr_health_notice");
    SuitAgeNoticePage = FindNode("Spr_health_notice/Spr_notice_bg");
    for (int i = 0; i < kModeCount; ++i) modeButtons[i] = FindNode(kModeButtons[i]);
    moreBtn = FindNode("BG/MoreBtn");
    goldText = FindComponent<engine::Text>("BG/Gold/GoldValueText");
    HighestScoreText = FindComponent<engine::Text>("BG/Gold/HighScoreText");
    text_shareCD = FindComponent<engine::Text>("BG/ShopBtn/text_shareCD");

    BindButton("BG/Arder9x9Btn", [this] { Arder(); });
    BindButton("BG/Classic9x9Btn", [this] { Primary(); });
    BindButton("BG/Classic7x7Btn", [this] { Intermediate(); });
    BindButton("BG/SpecialBtn", [this] { Advanced(); });
    BindButton("Spr_health_notice/btn_suit_age_info", [this] { ShowSuitAgeInfoPage(); });
    BindButton("Spr_health_notice/Spr_notice_bg/btn_notice_sure", [this] { HideSuitAgeInfoPage(); });
    BindButton("BG/SignBtn", [this] { ShowSignPanel(); });
    BindButton("BG/ShopBtn", [this] { FreeGold(); });
    BindButton("BG/HelpBtn", [this] { ShowHelp(); });
    BindButton("BG/RankBtn", [this] { ShowRank(); });
    BindButton("BG/SettingBtn", [this] { ShowSetting(); });
    BindButton("BG/SkinShopBtn", [this] { OpenShop(); });
    BindButton("BG/ManorBtn", [this] { ShowManorPanel(); });
    BindButton("BG/ChallengeBtn", [this] {
        PlayButtonSound("normal_btn");
        ShowChallenge();
    });
    BindButton("BG/Gold/GoldBtn", [this] { FreeGold(); });
    BindButton("BG/FreeGoldBtn", [this] { FreeGold(); });
    RegisterMethod("HideHealthNoticePage", [this] { HideHealthNoticePage(); });

    const int platform = GameSave::Instance().PlatformId();
    if (platform == 4)
        if (auto* logo = FindComponent<engine::Image>("BG/Logo")) logo->SetSprite("Logo/logo_yyb");
    if (platform == 2 && moreBtn) {
        BindButton("BG/MoreBtn", [this] { ShowOppoMore(); });
        moreBtn->SetActive(true);
    }
    SetNodeActive("BG/Gold/GoldBtn", false);
    if (platform >= 2) {
        SetNodeActive("BG/ShopBtn", false);
    } else if (platform == 0) {
        CheckShareState();
        SetNodeActive("BG/ShopBtn/Image_freeGold", false);
        SetNodeActive("BG/ShopBtn/Image_videoGold", true);
        if (auto* label = FindComponent<engine::Text>("BG/ShopBtn/text_freeGold")) label->SetTextKey("lobby.video");
    }
    // On platforms 2 and up the video button is off and the sign-in button moves up into its
    // place; the row closes up around whatever is off and stays centred.
    std::vector<engine::Node*> menu;
    for (const char* path : kMenuRow) menu.push_back(node()->Find(path));  // a layout may leave one out
    MenuRow{}.LayOut(menu);
}

void UI_Lobby::Start() {
    // Once the lobby is up: a dialog opened while the screen manager still builds the lobby
    // would go under it.
    if (std::string code = std::exchange(OfferedChallenge(), {}); !code.empty()) ShowChallenge(code);
}

void UI_Lobby::OfferChallenge(const std::string& code) {
    OfferedChallenge().clear();
    if (code.empty()) return;
    engine::Log::Info("lobby: a challenge is offered: " + engine::Quoted(code));
    UI_Lobby* lobby = Instance();
    if (lobby && lobby->node()->activeInHierarchy() && lobby->started()) {
        lobby->ShowChallenge(code);
        return;
    }
    OfferedChallenge() = code;
}

void UI_Lobby::ShowChallenge(const std::string& typed) {
    CloseOtherPanel();
    auto* dialog = dynamic_cast<UI_Challenge*>(OpenPanel(UI_Challenge::kName));
    if (!dialog) return;
    engine::Ref<UI_Lobby> self(this);
    dialog->SetEvent(GameEvent<ChallengeCode::Round>::Bind(this, [self](ChallengeCode::Round challenge) {
        if (self) self->PlayChallenge(challenge);
    }));
    std::string shown = typed;
    // The unfinished round of the challenge played last waits to be continued.
    if (shown.empty()) {
        const GameSave& save = GameSave::Instance();
        const ChallengeCode::Reading last = ChallengeCode::Parse(save.LastChallengeCode());
        if (last.round && save.HasSavedRound(last.round->mode, true)) shown = save.LastChallengeCode();
    }
    if (!shown.empty()) dialog->SetTyped(shown);
}

void UI_Lobby::PlayChallenge(const ChallengeCode::Round& challenge) {
    const GameModel mode = challenge.mode;
    GameSave& save = GameSave::Instance();
    PlayedChallenge::Set(challenge);
    // The keys first: the mode's settings read the special mode's counters from them.
    const bool saved = save.SaveInit(mode, /*challenge=*/true);
    InitGameModel(mode);
    const ChallengeCode::Reading before = ChallengeCode::Parse(save.SavedChallengeCode(mode));
    const bool sameRound = before.round && before.round->seed == challenge.seed;
    save.SetSavedChallengeCode(mode, ChallengeCode::Format(challenge));
    if (saved && sameRound) {
        ShowLoadTips(mode);
        return;
    }
    Round::Instance().ClearSavedRound();
    StartGame(false, mode);
}

void UI_Lobby::OnEnable() {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGMSound("lobby_bgm");
    UpdateGoldText();
}

void UI_Lobby::OnDestroy() {
    Common::DelayCall::Stop(shareCDTimeUpdate);
    engine::Registered<UI_Lobby>::Withdraw(this);
}

void UI_Lobby::UpdateGoldText() {
    GameSave& save = GameSave::Instance();
    if (goldText) {
        // Gold paid while the lobby is up flies in from the middle, where the paying dialog sat.
        GoldCounter& counter = GoldCounter::On(*goldText);
        if (counter.known() && save.Gold() > counter.target())
            if (engine::Node* coin = FindNode("BG/Gold/Coin")) FlyCoins({0, 0}, *coin, kFlyingCoins);
        counter.Show(save.Gold(), true);
    }
    if (HighestScoreText) HighestScoreText->SetText(engine::TextTable::Number(save.GetStaticModeHighScore()));
}

void UI_Lobby::ChooseMode(GameModel mode) {
    PlayButtonSound("normal_btn");
    PlayedChallenge::Set(std::nullopt);  // a round of the lobby's own
    // The keys first: the mode's settings read the special mode's counters from them.
    const bool saved = IsSaveFile(mode);
    InitGameModel(mode);
    if (saved) {
        ShowLoadTips(mode);
        return;
    }
    Round::Instance().ClearSavedRound();
    StartGame(false, mode);
}

void UI_Lobby::InitGameModel(GameModel gameModel) { GameDefine::Init(gameModel); }

bool UI_Lobby::IsSaveFile(GameModel gameModel) { return GameSave::Instance().SaveInit(gameModel); }

void UI_Lobby::ShowLoadTips(GameModel mode) {
    auto* tips = UIManager::OpenOnTop<UI_LoadTips>("UI_LoadTips");
    if (!tips) {
        // Without the continue-or-new screen the saved round cannot be offered: start anew.
        engine::Log::Warning("UI_LoadTips is missing; starting a new round");
        Round::Instance().ClearSavedRound();
        StartGame(false, mode);
        return;
    }
    engine::Ref<UI_Lobby> self(this);
    tips->SetInfo(GameEvent<bool, GameModel>::Bind(this,
                                                   [self](bool isLoad, GameModel chosen) {
                                                       if (self) self->StartGame(isLoad, chosen);
                                                   }),
                  mode);
}

void UI_Lobby::StartGame(bool isLoad, GameModel mode) {
    // A round starts at most once per lobby visit.
    GameEvent<bool, GameModel> start = onStartGame;
    onStartGame = {};
    start.Invoke(isLoad, mode);
}

void UI_Lobby::CloseOtherPanel() {
    HideMainUI();
    if (auto* manager = UIManager::Instance())
        for (const char* name :
             {"UI_SignIn", "UI_Shop", "UI_Help", "UI_Setting", "UI_Language", "UI_Leaderboard", UI_Challenge::kName})
            manager->CloseUI(name);
}

void UI_Lobby::ShowMainUI() {
    for (engine::Node* node : {Logo, Gold})
        if (node) node->SetActive(true);
    for (engine::Node* button : modeButtons)
        if (button) button->SetActive(true);
}

void UI_Lobby::HideMainUI() {
    if (Logo) Logo->SetActive(false);
    for (engine::Node* button : modeButtons)
        if (button) button->SetActive(false);
}

void UI_Lobby::ComeBackAfter(const std::string& name, AUIBase* panel) {
    if (!panel) {
        engine::Log::Warning(name + " cannot be opened from the lobby");
        ShowMainUI();
        return;
    }
    engine::Ref<UI_Lobby> self(this);
    panel->onClose = GameEvent<>::Bind(this, [self] {
        if (self) self->ShowMainUI();
    });
}

void UI_Lobby::ShowSignPanel() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    OpenPanel("UI_SignIn");
}

void UI_Lobby::ShowHelp() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    if (auto* help = OpenPanel<UI_Help>("UI_Help")) {
        help->isInGame = false;
        engine::Ref<UI_Lobby> self(this);
        help->SetEvent(GameEvent<>::Bind(this, [self] {
            if (self) self->ShowMainUI();
        }));
    }
}

void UI_Lobby::ShowRank() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    OpenPanel("UI_Leaderboard");
}

void UI_Lobby::ShowSetting() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    OpenPanel("UI_Setting");
}

void UI_Lobby::ShowManorPanel() {
    PlayButtonSound("normal_btn");
    if (Gold) Gold->SetActive(false);
    CloseOtherPanel();
    OpenPanel("UI_Manor");
}

void UI_Lobby::OpenShop() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    if (auto* shop = OpenPanel<UI_Shop>("UI_Shop")) {
        engine::Ref<UI_Lobby> self(this);
        shop->SetEvent(GameEvent<>::Bind(this,
                                         [self] {
                                             if (self) self->UpdateGoldText();
                                         }),
                       {});
    }
}

void UI_Lobby::ShowOppoMore() {
    if (auto* bridge = CallAndroid::Instance()) bridge->showMore();
}

void UI_Lobby::FreeGold() {
    const engine::TimeSpanParts since = SinceLastShare();
    if (since.days == 0 && since.hours == 0 && since.minutes < 3) return;
    engine::Ref<UI_Lobby> self(this);
    if (auto* bridge = CallAndroid::Instance())
        bridge->showVideoForAndroid(GameEvent<>::Bind(this,
                                                      [self] {
                                                          if (self) self->RewardGold();
                                                      }),
                                    0);
}

void UI_Lobby::RewardGold() {
    GameSave::Instance().g_lastShareTime = engine::Clock::Now();
    m_bIsCanShare = false;
    DelayShowRewardPage();
}

void UI_Lobby::DelayShowRewardPage() {
    PlayButtonSound("normal_btn");
    CloseOtherPanel();
    if (auto* reward = OpenPanel<UI_Reward>("UI_Reward")) {
        engine::Ref<UI_Lobby> self(this);
        reward->SetEvent(GameEvent<>::Bind(this, [self] {
            if (self) self->ShowMainUI();
        }));
        reward->SetCallBack(GameEvent<int>::Bind(this,
                                                 [self](int plus) {
                                                     if (self) self->DelayGetShareReward(plus);
                                                 }),
                            kFreeGold);
    }
    SetShareState();
}

void UI_Lobby::DelayGetShareReward(int nPlus) {
    GameSave& save = GameSave::Instance();
    save.AddGold(nPlus * kFreeGold);
    PlayButtonSound("normal_btn");
    UpdateGoldText();
}

void UI_Lobby::StartCountdown(int seconds) {
    if (text_shareCD) text_shareCD->node()->SetActive(true);
    m_nShareCD = seconds;
    UpdateCDTime();
    if (m_nShareCD >= 0 && !shareCDTimeUpdate)
        shareCDTimeUpdate = Common::DelayCall::Interval(1000, [this] { UpdateCDTime(); });
}

void UI_Lobby::SetShareState() { StartCountdown(kShareCoolDownSeconds); }

void UI_Lobby::CheckShareState() {
    const engine::TimeSpanParts since = SinceLastShare();
    if (since.days > 0 || since.hours > 0 || since.minutes > 2) return;
    StartCountdown(kShareCoolDownSeconds - since.seconds - 60 * since.minutes);
}

void UI_Lobby::UpdateCDTime() {
    const int shown = m_nShareCD < 0 ? 0 : m_nShareCD;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", shown / 60, shown % 60);
    if (text_shareCD) text_shareCD->SetText(text);
    const int before = m_nShareCD--;
    if (before <= 1) {
        m_bIsCanShare = true;
        if (text_shareCD) text_shareCD->node()->SetActive(false);
        Common::DelayCall::Stop(shareCDTimeUpdate);
        shareCDTimeUpdate = {};
    }
}

void UI_Lobby::FailMessage(const std::string& strMessage) {
    if (auto* manager = UIManager::Instance()) manager->FailMessage(strMessage, node());
}

void UI_Lobby::HideHealthNotice() {
    // A notice the player opened stays until the player closes it.
    if (SuitAgeNoticePage && SuitAgeNoticePage->activeSelf()) return;
    engine::Log::Info("lobby: the player's age is known; the health notice hides in 2.5 s");
    Invoke("HideHealthNoticePage", 2.5f);
}

void UI_Lobby::HideHealthNoticePage() {
    if (HealthNoticePage) HealthNoticePage->SetActive(false);
}

void UI_Lobby::ShowSuitAgeInfoPage() {
    PlayButtonSound("normal_btn.mp3");
    CancelInvoke("HideHealthNoticePage");
    if (SuitAgeNoticePage) SuitAgeNoticePage->SetActive(true);
}

void UI_Lobby::HideSuitAgeInfoPage() {
    PlayButtonSound("normal_btn.mp3");
    if (SuitAgeNoticePage) SuitAgeNoticePage->SetActive(false);
    HideHealthNoticePage();
}
