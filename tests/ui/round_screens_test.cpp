// The screens that interrupt a round: pause (continue, restart with a confirmation, save and
// exit, switches, free gold), game over (records, badges, the day's level reward, one
// revival), level-up (rewards and their doubling) and the continue-or-new prompt.
#include <gtest/gtest.h>

#include <numeric>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "round_screens_fixture.h"
#include "ui/SoundManager.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_Upgrade.h"

namespace {

int ReliveState() { return GameSave::Instance().ReliveState(static_cast<int>(GameDefine::model) - 1); }
void SetReliveState(int value) { GameSave::Instance().SetReliveState(static_cast<int>(GameDefine::model) - 1, value); }
int Seeds() {
    const auto& seeds = GameSave::Instance().mySeeds;
    return std::accumulate(seeds.begin(), seeds.end(), 0);
}

// ---------------------------------------------------------------------------------------
using PauseScreen = RoundScreens;

TEST_F(PauseScreen, ContinueReturnsToTheSameRound) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/PauseBtn");
    ASSERT_TRUE(game.IsOpen("UI_Pause"));
    EXPECT_EQ(UIManager::Instance()->OpenScreen("UI_Pause")->parent()->name(), "Canvas1");
    EXPECT_EQ(game.TextAt("UI_Pause/BG/SaveBtn/Text"), "存档退出");
    const std::string state = State();
    game.Tap("UI_Pause/BG/ContinueBtn");
    game.Frames(1);
    EXPECT_FALSE(game.IsOpen("UI_Pause"));
    EXPECT_TRUE(game.IsOpen("UI_Game"));
    EXPECT_EQ(State(), state);
}

TEST_F(PauseScreen, RestartAsksFirstAndThenStartsAFreshRound) {
    ASSERT_TRUE(StartRound());
    SetReliveState(2);
    Round::Instance().SetScore(40);
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/RestartBtn");
    EXPECT_TRUE(game.IsActive("UI_Pause/BG/RestartHintBg"));
    // Either way out of the question keeps the round: a tap beside it, on the backdrop (the
    // question sits in the middle, over the backdrop's centre), or its cancel button.
    engine::Scene& scene = game.app().scene();
    ASSERT_EQ(scene.HitTest({0, -400}), game.app().scene().root()->Find("Canvas1/UI_Pause/BG/btn_cancle_restart"));
    scene.PointerDown({0, -400});
    scene.PointerUp({0, -400});
    game.Frames(1);
    EXPECT_FALSE(game.IsActive("UI_Pause/BG/RestartHintBg"));
    game.Tap("UI_Pause/BG/RestartBtn");
    game.Tap("UI_Pause/BG/RestartHintBg/btn_make_cancle");
    EXPECT_FALSE(game.IsActive("UI_Pause/BG/RestartHintBg"));
    EXPECT_EQ(ReliveState(), 2);

    Round::Instance().SetLevel(4);
    game.Tap("UI_Pause/BG/RestartBtn");
    game.Tap("UI_Pause/BG/RestartHintBg/btn_make_sure");
    game.Frames(1);
    EXPECT_FALSE(game.IsOpen("UI_Pause"));
    EXPECT_EQ(ReliveState(), 0);
    EXPECT_EQ(Round::Instance().State().level, 1);
    EXPECT_EQ(Round::Instance().State().score, 0);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "0");
    EXPECT_EQ(game.Dump()["app_state"], "State_Game");
}

TEST_F(PauseScreen, SaveAndExitKeepsTheRoundForLaterAndLeavesForTheLobby) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    game.Frames(1);
    EXPECT_EQ(game.Dump()["screens"], nlohmann::json::array({"UI_Lobby"}));
    EXPECT_EQ(UI_Game::Instance(), nullptr);
    EXPECT_FALSE(GameSave::Instance().SaveMap().empty());
    // The gold display went with the round.
    EXPECT_FALSE(GameSave::Instance().onChangeGold);

    // The lobby now offers the saved round; closing the offer stays in the lobby.
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    EXPECT_EQ(game.Dump()["app_state"], "State_Lobby");
    game.Tap("UI_LoadTips/BG/CloseBtn");
    game.Frames(1);
    EXPECT_FALSE(game.IsOpen("UI_LoadTips"));
    EXPECT_EQ(game.Dump()["app_state"], "State_Lobby");
}

TEST_F(PauseScreen, SwitchesStoreOffAsOneAndActAtOnce) {
    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {{"UI_Pause/BG/MusicBg", "BGMMusic_SetUp"},
                          {"UI_Pause/BG/SoundBg", "EffSound_SetUp"},
                          {"UI_Pause/BG/ZhenDongBg", "Vibration_SetUp"}};
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/PauseBtn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(game.IsActive(std::string(c.path) + "/On"));
        game.Tap(c.path);
        EXPECT_EQ(PreferenceStore::GetInt(c.key, 0), 1);
        EXPECT_FALSE(game.IsActive(std::string(c.path) + "/On"));
        EXPECT_TRUE(game.IsActive(std::string(c.path) + "/Off"));
    }
    auto* music = SoundManager::Instance()->node()->Find("BgmAudio")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(music->volume(), 0);
    game.Tap("UI_Pause/BG/MusicBg");
    EXPECT_EQ(PreferenceStore::GetInt("BGMMusic_SetUp", 1), 0);
    EXPECT_GT(music->volume(), 0);
    // A pause screen opened later shows the stored state.
    game.Tap("UI_Pause/BG/ContinueBtn");
    game.Frames(1);
    game.Tap("UI_Game/BG/PauseBtn");
    EXPECT_TRUE(game.IsActive("UI_Pause/BG/MusicBg/On"));
    EXPECT_TRUE(game.IsActive("UI_Pause/BG/SoundBg/Off"));
}

TEST_F(PauseScreen, FreeGoldHereSharesTheRoundsCoolDownAndPaysOnTop) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/FreeGoldBtn");
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/GoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    engine::Clock::Advance(3 * 60);
    game.Tap("UI_Pause/BG/GoldBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 2);
    WatchVideo();
    // The reward dialog stands over the pause screen, where the player can reach it.
    ASSERT_TRUE(game.IsOpen("UI_Reward"));
    EXPECT_EQ(UIManager::Instance()->OpenScreen("UI_Reward")->parent()->name(), "Canvas1");
    game.Tap("UI_Reward/BG/btn_getReward");
    EXPECT_EQ(GameSave::Instance().Gold(), 15);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "15");
}

// ---------------------------------------------------------------------------------------
using GameOverScreen = RoundScreens;

TEST_F(GameOverScreen, RecordsAndBadges) {
    struct Case {
        const char* name;
        int score, storedBest, roundCombo;
        int storedBestCombo;  // -1: never stored
        bool scoreBadge, comboBadge;
        const char* bestShown;
        const char* bestComboShown;
    };
    const Case cases[] = {
        {"beats both", 120, 100, 4, 3, true, true, "120", "4"},
        {"beats neither", 80, 100, 1, -1, false, false, "100", "1"},
        {"equal is no record", 100, 100, 3, 3, false, false, "100", "3"},
    };
    ASSERT_TRUE(StartRound());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSave& save = GameSave::Instance();
        save.SetHighScore(c.storedBest);
        save.SetHighCombo(c.roundCombo);
        if (c.storedBestCombo < 0)
            PreferenceStore::DeleteKey(save.SaveHisHighComboKey);
        else
            save.SetHisHighCombo(c.storedBestCombo);
        Round::Instance().SetScore(c.score);
        Open<UI_GameOver>("UI_GameOver");
        EXPECT_EQ(game.IsActive("UI_GameOver/BG/ScoreRecord"), c.scoreBadge);
        EXPECT_EQ(game.IsActive("UI_GameOver/BG/ComboRecord"), c.comboBadge);
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/ScoreText"), std::to_string(c.score));
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/HighScoreText"), c.bestShown);
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/ComboText"), std::to_string(c.roundCombo));
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/HighComboText"), c.bestComboShown);
        EXPECT_EQ(game.TextAt("UI_GameOver/BG/LevelBG/LevelText"), "1");
        EXPECT_EQ(save.HighScore(), std::stoi(c.bestShown));
        UIManager::Instance()->CloseUI("UI_GameOver");
        game.Frames(1);
    }
}

TEST_F(GameOverScreen, RewardTiers) {
    struct Case {
        GameModel mode;
        int score, level, tier;
    };
    const Case cases[] = {
        {GameModel::Special, 570, 1, -1}, {GameModel::Special, 571, 1, 3},  {GameModel::Special, 860, 1, 3},
        {GameModel::Special, 861, 1, 4},  {GameModel::Special, 1591, 1, 6}, {GameModel::Classic9x9, 9999, 3, -1},
        {GameModel::Classic9x9, 0, 4, 3}, {GameModel::Arder9x9, 0, 7, 6},   {GameModel::Classic7x7, 0, 12, 6},
    };
    ASSERT_TRUE(StartRound());
    auto* screen = Open<UI_GameOver>("UI_GameOver");
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " at level " + std::to_string(c.level));
        GameDefine::model = c.mode;
        EXPECT_EQ(screen->RewardTier(c.score, c.level), c.tier);
    }
    struct Draw {
        int tier, r, seed;
    };
    const Draw draws[] = {{3, 24, 0}, {3, 25, -1}, {4, 49, 1}, {4, 99, -1},
                          {5, 59, 2}, {5, 60, -1}, {6, 99, 3}, {6, 0, 0}};
    for (const Draw& d : draws) {
        SCOPED_TRACE("tier " + std::to_string(d.tier) + " draw " + std::to_string(d.r));
        EXPECT_EQ(screen->DrawSeed(d.tier, d.r), d.seed);
    }
}

TEST_F(GameOverScreen, TheFirstRewardOfANewDayIsSkippedAndLaterOnesAreDrawn) {
    ASSERT_TRUE(StartRound());
    Round::Instance().SetLevel(3);
    PreferenceStore::SetInt("todayIsNewDay", 1);
    Open<UI_GameOver>("UI_GameOver");
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 0), 1);  // no tier: the day's flag stays
    UIManager::Instance()->CloseUI("UI_GameOver");

    // The first round of the day that reaches a tier spends the flag and wins nothing.
    Round::Instance().SetLevel(7);
    const int before = Seeds();
    Open<UI_GameOver>("UI_GameOver");
    EXPECT_EQ(PreferenceStore::GetInt("todayIsNewDay", 1), 0);
    EXPECT_EQ(Seeds(), before);
    EXPECT_FALSE(game.IsActive("UI_GameOver/BG/SeedReward"));
    UIManager::Instance()->CloseUI("UI_GameOver");

    // Later rounds draw; tier 6 never draws "nothing", so each wins exactly one seed.
    Open<UI_GameOver>("UI_GameOver");
    EXPECT_EQ(Seeds(), before + 1);
    EXPECT_TRUE(game.IsActive("UI_GameOver/BG/SeedReward"));
    EXPECT_EQ(game.TextAt("UI_GameOver/BG/SeedReward/Text").rfind("获得", 0), 0u);
    // The seed is the player's: it survives a restart of the game.
    game.Restart();
    EXPECT_EQ(Seeds(), before + 1);
}

TEST_F(GameOverScreen, TheRevivalIsOfferedOnceForAVideo) {
    ASSERT_TRUE(StartRound());
    SetReliveState(0);
    auto* screen = Open<UI_GameOver>("UI_GameOver");
    ASSERT_TRUE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
    int relived = 0;
    screen->SetEvent({}, {}, GameEvent<>([&relived] {
                         ++relived;
                         SetReliveState(1);
                     }));
    game.Tap("UI_GameOver/BG/ReliveBtn");
    EXPECT_EQ(game.host().Count("showVideo"), 1);
    EXPECT_EQ(relived, 0);  // nothing before the video has been watched
    WatchVideo();
    EXPECT_EQ(relived, 1);
    EXPECT_FALSE(game.IsOpen("UI_GameOver"));

    // The revived round's game over spends the revival and offers none.
    Open<UI_GameOver>("UI_GameOver");
    EXPECT_FALSE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
    EXPECT_EQ(ReliveState(), 3);
}

TEST_F(GameOverScreen, ARevivalThatCannotBeDoneSaysSo) {
    ASSERT_TRUE(StartRound());
    SetReliveState(0);
    Open<UI_GameOver>("UI_GameOver");  // no relive callback
    game.Tap("UI_GameOver/BG/ReliveBtn");
    WatchVideo();
    EXPECT_TRUE(game.IsOpen("UI_GameOver"));
    engine::Node* toast = game.app().scene().root()->Find("Canvas1/Toast/Text");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<engine::Text>()->text(), "未知错误，复活失败");
}

TEST(GameOverPlatforms, NoRevivalAbovePlatformOne) {
    TestGame::Setup setup;
    setup.platformId = "2";
    TestGame game(setup);
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    UIManager::Instance()->GetUI("UI_GameOver", true);
    EXPECT_FALSE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
    EXPECT_EQ(game.SpriteAt("UI_GameOver/BG/ReliveBtn"), "Sprites/UI/btn_orange");
}

TEST_F(GameOverScreen, RestartAndLobbyButtonsActOnce) {
    ASSERT_TRUE(StartRound());
    auto* screen = Open<UI_GameOver>("UI_GameOver");
    int restarts = 0, lobbies = 0;
    screen->SetEvent(GameEvent<>([&lobbies] { ++lobbies; }), GameEvent<>([&restarts] { ++restarts; }), {});
    game.Tap("UI_GameOver/BG/RestartBtn");
    game.Tap("UI_GameOver/BG/RestartBtn");
    EXPECT_EQ(restarts, 1);
    game.Tap("UI_GameOver/BG/GoBackBtn");
    game.Frames(1);
    EXPECT_EQ(lobbies, 1);
    EXPECT_FALSE(game.IsOpen("UI_GameOver"));
    EXPECT_EQ(UI_Game::Instance(), nullptr);
    EXPECT_TRUE(GameSave::Instance().SaveMap().empty());
}

// ---------------------------------------------------------------------------------------
using LevelUpScreen = RoundScreens;

struct PropsShown {
    int total = 0;
    int kinds = 0;
};
PropsShown CheckProps(TestGame& game, const UI_Upgrade& screen) {
    const char* paths[3] = {"UI_Upgrade/BG/RewardContext/Freeze", "UI_Upgrade/BG/RewardContext/Exchange",
                            "UI_Upgrade/BG/RewardContext/Palette"};
    PropsShown shown;
    for (int i = 0; i < 3; ++i) {
        const int count = screen.propCount[i];
        EXPECT_EQ(game.IsActive(paths[i]), count != 0) << paths[i];
        if (count != 0) {
            EXPECT_EQ(game.TextAt(std::string(paths[i]) + "/Text"), "x" + std::to_string(count));
        }
        shown.total += count;
        shown.kinds += count != 0;
    }
    // The gold and the props won stand centred on the tray, evenly apart.
    std::vector<float> row;
    for (const char* path : {"UI_Upgrade/BG/RewardContext/GetGold", paths[0], paths[1], paths[2]})
        if (game.IsActive(path))
            row.push_back(
                UIManager::Instance()->OpenScreen("UI_Upgrade")->Find(std::string(path).substr(11))->localPosition().x);
    EXPECT_EQ(row.size(), static_cast<size_t>(shown.kinds + 1));
    float sum = 0;
    for (float x : row) sum += x;
    EXPECT_NEAR(sum, 0, 0.5f) << "centred";
    for (size_t i = 2; i < row.size(); ++i) EXPECT_NEAR(row[i] - row[i - 1], row[1] - row[0], 0.5f) << "evenly apart";
    return shown;
}

TEST_F(LevelUpScreen, RewardsGrowWithTheLevelAndTheVideoDoublesThem) {
    struct Case {
        int level, gold, props;
    };
    const Case cases[] = {{2, 5, 1}, {4, 15, 2}, {8, 35, 2}, {9, 40, 3}};
    ASSERT_TRUE(StartRound());
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Round::Instance().SetLevel(c.level);
        const int goldBefore = GameSave::Instance().Gold();
        auto* screen = Open<UI_Upgrade>("UI_Upgrade");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(GameSave::Instance().Gold(), goldBefore + c.gold) << "paid as the screen opens";
        EXPECT_EQ(game.TextAt("UI_Upgrade/BG/LevelBg/LevelText"), std::to_string(c.level));
        EXPECT_EQ(game.TextAt("UI_Upgrade/BG/RewardContext/GetGold/LevelUpGetGold"), "x" + std::to_string(c.gold));
        const PropsShown plain = CheckProps(game, *screen);
        EXPECT_EQ(plain.total, c.props);
        game.Tap("UI_Upgrade/BG/ShareBtn");
        WatchVideo();
        EXPECT_FALSE(game.IsActive("UI_Upgrade/BG/ShareBtn"));
        EXPECT_EQ(game.TextAt("UI_Upgrade/BG/RewardContext/GetGold/LevelUpGetGold"), "x" + std::to_string(2 * c.gold));
        EXPECT_EQ(GameSave::Instance().Gold(), goldBefore + 2 * c.gold) << "the video pays the same once more";
        const PropsShown doubled = CheckProps(game, *screen);
        EXPECT_EQ(doubled.total, 2 * c.props);
        EXPECT_EQ(doubled.kinds, plain.kinds);
        UIManager::Instance()->CloseUI("UI_Upgrade");
        game.Frames(1);
    }
}

TEST_F(LevelUpScreen, TheGoldIsHandedOutOnceAndContinueGoesOn) {
    ASSERT_TRUE(StartRound());
    Round::Instance().SetLevel(4);
    auto* screen = Open<UI_Upgrade>("UI_Upgrade");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(game.TextAt("UI_Upgrade/BG/MultipleText"), "1.8");
    int continued = 0;
    screen->onContinue = GameEvent<>([&continued] { ++continued; });
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    game.Frames(1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(game.IsOpen("UI_Upgrade"));
    EXPECT_EQ(GameSave::Instance().Gold(), 25);
    EXPECT_EQ(game.TextAt("UI_Game/BG/RightTopBg/GoldValueText"), "25");
}

TEST_F(LevelUpScreen, WithoutAContinuationPressingAgainPaysNothingMore) {
    ASSERT_TRUE(StartRound());
    Round::Instance().SetLevel(3);
    Open<UI_Upgrade>("UI_Upgrade");
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    EXPECT_EQ(GameSave::Instance().Gold(), 20);
}

// ---------------------------------------------------------------------------------------
using ContinuePrompt = RoundScreens;

TEST_F(ContinuePrompt, ContinueOrStartAnew) {
    ASSERT_TRUE(StartRound());
    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    ASSERT_FALSE(GameSave::Instance().SaveMap().empty());

    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    game.Tap("UI_LoadTips/BG/SaveGame");
    game.Advance(1.5);  // the saved balls settle on their cells
    EXPECT_FALSE(game.IsOpen("UI_LoadTips"));
    EXPECT_EQ(game.Dump()["app_state"], "State_Game");
    EXPECT_EQ(game.Dump()["mode"], "Classic9x9");
    EXPECT_FALSE(GameSave::Instance().SaveMap().empty());

    game.Tap("UI_Game/BG/PauseBtn");
    game.Tap("UI_Pause/BG/SaveBtn");
    SetReliveState(3);
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    ASSERT_TRUE(game.IsOpen("UI_LoadTips"));
    game.Tap("UI_LoadTips/BG/NewGame");
    game.Advance(1);
    EXPECT_EQ(game.Dump()["app_state"], "State_Game");
    EXPECT_EQ(ReliveState(), 0);
    EXPECT_EQ(game.TextAt("UI_Game/BG/Score"), "0");
}

}  // namespace
