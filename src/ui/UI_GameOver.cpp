#include "ui/UI_GameOver.h"

#include <algorithm>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "platform/GameCenterManager.h"
#include "ui/PlayerShare.h"
#include "ui/RowLayout.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"

namespace {
// The seeds in the order of the farm's seed types.
std::string SeedName(int seed) {
    switch (seed) {
        case 0:
            return engine::TextTable::Get("seed.tomato");
        case 1:
            return engine::TextTable::Get("seed.pepper");
        case 2:
            return engine::TextTable::Get("seed.pumpkin");
        default:
            return engine::TextTable::Get("seed.ginkgo");
    }
}

void FireOnce(GameEvent<>& slot) {
    GameEvent<> call = std::move(slot);
    slot = {};
    call.Invoke();
}

int ReliveKey() { return static_cast<int>(GameDefine::model) - 1; }
}  // namespace

void UI_GameOver::Awake() {
    LevelBG = FindNode("BG/LevelBG");
    LevelText = FindComponent<engine::Text>("BG/LevelBG/LevelText");
    HighScoreText = FindComponent<engine::Text>("BG/HighScoreText");
    ScoreText = FindComponent<engine::Text>("BG/ScoreText");
    HighComboText = FindComponent<engine::Text>("BG/HighComboText");
    ComboText = FindComponent<engine::Text>("BG/ComboText");
    ComboRecord = FindNode("BG/ComboRecord");
    ScoreRecord = FindNode("BG/ScoreRecord");
    ReliveBtn = FindNode("BG/ReliveBtn");
    TextReliveInfo = FindNode("BG/ReliveBtn/TextReliveInfo");
    SeedReward = FindNode("BG/SeedReward");
    SeedRewardText = FindComponent<engine::Text>("BG/SeedReward/Text");
    CodeText = FindComponent<engine::Text>("BG/Code");
    ChallengeText = FindComponent<engine::Text>("BG/Challenge");
    BindButton("BG/GoBackBtn", [this] { GoBack(); });
    BindButton("BG/RestartBtn", [this] { Restart(); });
    BindButton("BG/ReliveBtn", [this] { Relive(); });
    // The round's code with its score to beat goes to friends; the picture keeps the panel, the
    // records being what a player shows off.
    BindButton("BG/ShareBtn", [this] {
        const int32_t score = Round::Instance().State().score;
        PlayerShare::ChallengeToFriends(*this, PlayedChallenge::CodeToBeat(score), score);
    });
    BindButton("BG/ScreenshotBtn", [this] { PlayerShare::Screenshot(*this); });
    RegisterMessage("failMessage", [this](const std::string& text) { FailMessage(text); });

    // One revival per round: a round that already chose it has spent it.
    GameSave& save = GameSave::Instance();
    bool offer = save.ReliveState(ReliveKey()) < 1;
    if (!offer) save.SetReliveState(ReliveKey(), 3);
    if (save.PlatformId() > 1) offer = false;
    if (ReliveBtn) ReliveBtn->SetActive(offer);
    if (TextReliveInfo) TextReliveInfo->SetActive(offer);
    if (SeedReward) SeedReward->SetActive(false);
    // Without the revival, restart and back take the middle of the place the three shared.
    RowLayout({{ReliveBtn}, {FindNode("BG/RestartBtn"), FindNode("BG/GoBackBtn")}}).LayOut();
}

void UI_GameOver::OnEnable() {
    if (LevelBG) LevelBG->SetActive(GameDefine::model != GameModel::Special);
    SettleDayReward();
    ShowRecords();
    ShowChallenge();
}

void UI_GameOver::Update(float) { node()->SetAsLastSibling(); }

void UI_GameOver::SetEvent(GameEvent<> goLobby, GameEvent<> goRestart, GameEvent<> goRelive) {
    onGoLobby = std::move(goLobby);
    onRestart = std::move(goRestart);
    onRelive = std::move(goRelive);
}

int UI_GameOver::RewardTier(int score, int level) const {
    if (GameDefine::model == GameModel::Special) {
        for (int tier = 6; tier >= 3; --tier)
            if (score > specialTierScores[tier]) return tier;
        return -1;
    }
    const int tier = std::min(level - 1, 6);
    return tier < 3 ? -1 : tier;
}

int UI_GameOver::DrawSeed(int tier, int r) const {
    if (tier < 3 || tier > 6) return -1;
    const auto& percents = rewardPercent[tier - 3];
    for (size_t i = 0; i < percents.size(); ++i)
        if (percents[i] > r) return rewardSeed[tier - 3][i];
    return -1;
}

// The first round of a new day that reaches a tier spends the day's flag instead of a draw;
// every later round that reaches a tier draws the level reward.
void UI_GameOver::SettleDayReward() {
    GameSave& save = GameSave::Instance();
    const int tier = RewardTier(Round::Instance().State().score, GameLevel::Instance().CurLevel());
    if (tier < 0) return;
    if (PreferenceStore::GetInt("todayIsNewDay", 0) == 1) {
        PreferenceStore::SetInt("todayIsNewDay", 0);
        PreferenceStore::Save();
        return;
    }
    const int seed = DrawSeed(tier, engine::Random::Range(0, 100));
    engine::Log::Info("game over reward tier " + std::to_string(tier) + ", seed " + std::to_string(seed));
    if (seed < 0) return;
    save.SaveNewSeed(seed, 1);
    if (SeedRewardText)
        SeedRewardText->SetText(engine::TextTable::Format("gameover.seed_reward", {{"seed", SeedName(seed)}}));
    if (SeedReward) SeedReward->SetActive(true);
}

void UI_GameOver::ShowRecords() {
    GameSave& save = GameSave::Instance();
    const int32_t score = Round::Instance().State().score;
    if (LevelText) LevelText->SetText(std::to_string(GameLevel::Instance().CurLevel()));
    const bool newBest = score > save.HighScore();
    if (newBest) {
        save.SetHighScore(score);
        engine::Log::Info("new best score " + std::to_string(score));
        GameCenterManager::Instance().ReportScore(
            GameDefine::model, score, UploadLeaderboard([](bool reported) {
                if (!reported) engine::Log::Info("the new best score did not reach the leaderboard");
            }));
    }
    if (ScoreRecord) ScoreRecord->SetActive(newBest);
    const int roundCombo = save.HighCombo();
    const bool newCombo = roundCombo > save.HisHighCombo();
    if (newCombo) save.SetHisHighCombo(roundCombo);
    if (ComboRecord) ComboRecord->SetActive(newCombo);
    if (HighScoreText) HighScoreText->SetText(engine::TextTable::Number(save.HighScore()));
    if (ScoreText) ScoreText->SetText(engine::TextTable::Number(score));
    if (HighComboText) HighComboText->SetText(std::to_string(save.HisHighCombo()));
    if (ComboText) ComboText->SetText(std::to_string(roundCombo));
}

// The round's code now carries its score to beat; a challenge's score is set against the
// friend's.
void UI_GameOver::ShowChallenge() {
    const int32_t score = Round::Instance().State().score;
    if (CodeText) CodeText->SetTextKey("challenge.code", {{"code", PlayedChallenge::CodeToBeat(score)}});
    const std::optional<ChallengeCode::Round>& challenge = PlayedChallenge::Current();
    const bool versus = challenge && challenge->target;
    if (ChallengeText) ChallengeText->node()->SetActive(versus);
    if (!versus || !ChallengeText) return;
    const int32_t target = *challenge->target;
    const std::string friends = engine::TextTable::Number(target);
    if (score > target)
        ChallengeText->SetTextKey("challenge.won", {{"target", friends}});
    else if (score == target)
        ChallengeText->SetTextKey("challenge.tied", {{"target", friends}});
    else
        ChallengeText->SetTextKey("challenge.lost",
                                  {{"target", friends}, {"gap", engine::TextTable::Number(target - score)}});
    ChallengeText->SetColor(engine::Color::FromHex(score > target ? "#2E8B57" : "#B5436E"));
    engine::Log::Info("challenge: " + std::to_string(score) + " against the friend's " + std::to_string(target));
}

void UI_GameOver::MoveUnder(const char* canvas) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* target = scene ? scene->root()->FindChild(canvas) : nullptr;
    if (target && node()->parent() != target) node()->SetParent(target);
}

void UI_GameOver::GoBack() {
    PlayButtonSound("normal_btn");
    if (!onGoLobby) return;
    Round::Instance().ClearSavedRound();
    MoveUnder("Canvas");
    FireOnce(onGoLobby);
    // Leaving the round drops its game-over state without its exit, so the screen is closed
    // here; a screen only hidden would come back stale at the next game over.
    if (auto* manager = UIManager::Instance()) manager->CloseUI("UI_GameOver");
    if (IsAlive()) node()->SetActive(false);
    if (auto* hud = UI_Game::Instance()) hud->CloseUI();
}

void UI_GameOver::Restart() {
    PlayButtonSound("normal_btn");
    MoveUnder("Canvas");
    FireOnce(onRestart);
}

void UI_GameOver::Relive() {
    PlayButtonSound("normal_btn");
    auto* manager = UIManager::Instance();
    if (!manager) {
        FailMessage(engine::TextTable::Get("gameover.relive_failed"));
        return;
    }
    manager->ShowRewardVideo(GameEvent<>::Bind(this, [this] { ReliveVideoDone(); }), 0);
}

void UI_GameOver::ReliveVideoDone() {
    if (!onRelive) {
        FailMessage(engine::TextTable::Get("gameover.relive_failed"));
        return;
    }
    FireOnce(onRelive);
    if (auto* manager = UIManager::Instance()) manager->CloseUI("UI_GameOver");
}

void UI_GameOver::FailMessage(const std::string& strMessage) {
    if (auto* manager = UIManager::Instance()) manager->FailMessage(strMessage, node());
}
