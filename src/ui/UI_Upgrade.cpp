#include "ui/UI_Upgrade.h"

#include <vector>

#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "board/GameLevel.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "ui/CloseDialog.h"
#include "ui/LevelTexts.h"
#include "ui/RowLayout.h"
#include "ui/ScoreFloat.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"

namespace {
const char* const kPropRewards[3] = {"BG/RewardContext/Freeze", "BG/RewardContext/Exchange",
                                     "BG/RewardContext/Palette"};

// Bonus draws grow with the level: one below level 4, two up to level 8, three above.
int BonusDraws(int level) { return level < 4 ? 1 : level <= 8 ? 2 : 3; }
}  // namespace

void UI_Upgrade::Awake() {
    LevelText = FindComponent<engine::Text>("BG/LevelBg/LevelText");
    MultipleText = FindComponent<engine::Text>("BG/MultipleText");
    GoldText = FindComponent<engine::Text>("BG/RewardContext/GetGold/LevelUpGetGold");
    ShareBtn = FindNode("BG/ShareBtn");
    for (int i = 0; i < 3; ++i) {
        propRewards[i] = FindNode(kPropRewards[i]);
        propRewardTexts[i] = propRewards[i] ? propRewards[i]->GetComponentInChildren<engine::Text>(true) : nullptr;
    }
    goldReward = FindNode("BG/RewardContext/GetGold");
    rewardRow_ = RowLayout({{goldReward, propRewards[0], propRewards[1], propRewards[2]}});
    actionRows_ = RowLayout({{ShareBtn}, {FindNode("BG/ContinueBtn")}});
    BindButton("BG/ContinueBtn", [this] { Continue(); });
    BindButton("BG/ShareBtn", [this] { Share(); });
    RegisterMethod("RevealPanel", [this] { RevealPanel(); });
    RegisterMessage("failMessage", [this](const std::string& text) { FailMessage(text); });
    if (ShareBtn && GameSave::Instance().PlatformId() > 1) ShareBtn->SetActive(false);
    actionRows_.LayOut();
}

void UI_Upgrade::OnEnable() {
    // The line that gained the level pops and its points fly into the score and count up
    // first; the panel follows, so the level-up never hides the removal that earned it.
    CancelInvoke("RevealPanel");
    if (const float landing = ScoreFloat::SecondsToLand(); landing > 0) {
        ShowPanel(false);
        Invoke("RevealPanel", landing + UI_Game::kCountSeconds);
    } else {
        RevealPanel();
    }
    propCount = {0, 0, 0};
    const int level = GameLevel::Instance().CurLevel();
    if (LevelText) LevelText->SetText(std::to_string(level));
    if (MultipleText) MultipleText->SetText(LevelTexts::Decimal(LevelTexts::ScoreMultiple()));
    m_nRewardGold = 5 * level - 5;
    for (int draw = BonusDraws(level); draw > 0; --draw) propCount[engine::Random::Range(0, 3)] += 1;
    ShowRewards();
    // Paid as the level is gained, in the save of the round that gained it: leaving the game
    // while this screen is open neither loses the rewards nor pays them again on return.
    GrantRewards(propCount, m_nRewardGold);
}

void UI_Upgrade::ShowPanel(bool shown) {
    for (const char* part : {"Mask", "BG"})
        if (engine::Node* found = FindNode(part)) found->SetActive(shown);
}

void UI_Upgrade::RevealPanel() {
    ShowPanel(true);
    if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("pop_level_up");
}

void UI_Upgrade::Update(float) { node()->SetAsLastSibling(); }

void UI_Upgrade::ShowRewards() {
    if (GoldText) GoldText->SetText(std::string("x").append(std::to_string(m_nRewardGold)));
    for (int i = 0; i < 3; ++i) {
        if (propRewards[i]) propRewards[i]->SetActive(propCount[i] != 0);
        if (propRewardTexts[i]) propRewardTexts[i]->SetText(std::string("x").append(std::to_string(propCount[i])));
    }
    // The gold and whichever props were won stand in a row centred on the tray.
    rewardRow_.LayOut();
}

void UI_Upgrade::Share() {
    auto* manager = UIManager::Instance();
    if (!manager) {
        engine::Log::Warning("UI_Upgrade: no screen manager to show the reward video");
        return;
    }
    manager->ShowRewardVideo(GameEvent<>::Bind(this, [this] { ShareVideoDone(); }), 0);
}

void UI_Upgrade::ShareVideoDone() {
    // Once only, and only before the round goes on: the button is gone after it.
    if (continued || (ShareBtn && !ShareBtn->activeSelf())) return;
    if (ShareBtn) ShareBtn->SetActive(false);
    actionRows_.LayOut();  // the continue button takes the middle of the place they shared
    // The rewards shown were paid already; the doubling pays the same once more.
    GrantRewards(propCount, m_nRewardGold);
    for (int& count : propCount) count *= 2;
    m_nRewardGold *= 2;
    ShowRewards();
}

void UI_Upgrade::GrantRewards(const std::array<int, 3>& props, int gold) {
    PreferenceStore::Batch together;  // the gold lands with the round, never before it
    std::vector<int> counts = PropHooks::GetTempPropCount();
    if (counts.size() < props.size()) {
        engine::Log::Warning("UI_Upgrade: no prop bar to receive the level's props");
    } else {
        for (size_t i = 0; i < props.size(); ++i) counts[i] += props[i];
        PropHooks::SetTempPropCount(counts);
    }
    GameSave& save = GameSave::Instance();
    save.AddGold(gold);
    if (auto* hud = UI_Game::Instance()) hud->SetGold(save.Gold());
    SaveSettledRound();
}

void UI_Upgrade::Continue() {
    PlayButtonSound("normal_btn");
    continued = true;
    if (!onContinue) return;
    PlayButtonSound("normal_btn");
    GameEvent<> next = std::move(onContinue);
    onContinue = {};
    next.Invoke();
    if (!IsAlive()) return;
    node()->SetActive(false);
    CloseDialog(*this, "UI_Upgrade");
}

void UI_Upgrade::FailMessage(const std::string& strMessage) {
    if (auto* manager = UIManager::Instance()) manager->FailMessage(strMessage, node());
}
