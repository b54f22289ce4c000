// The leaderboards: how a board is ordered (ties go to the score set first, so a player who
// only equals a rival stands below them), the player's rank beyond the top ten, the game
// over's new best reaching the local board once, answers nobody asked for, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../flow/round_support.h"
#include "board/Round.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "persist/GameSave.h"
#include "platform/GameCenterManager.h"
#include "platform/LocalGameService.h"
#include "support/TestGame.h"

using namespace round_support;

namespace {
const std::string kClassic = GameCenterManager::LeaderboardIdFor(GameModel::Classic9x9);

// The local rivals' scores on a mode, highest first, as the shipped table has them.
std::vector<int64_t> RivalScores(const std::string& mode) {
    std::vector<int64_t> scores;
    if (const nlohmann::json* table = engine::Resources::LoadPrefab("Platform/LocalRivals"))
        for (const auto& rival : (*table)["rivals"]) scores.push_back(rival[mode].get<int64_t>());
    std::sort(scores.rbegin(), scores.rend());
    return scores;
}

int PlayerRows(const LeaderboardScores& scores) {
    return static_cast<int>(
        std::count_if(scores.top.begin(), scores.top.end(), [](const auto& r) { return r.isPlayer; }));
}

// Ends a Classic 9×9 round with this score: the last free cell fills and no line forms. The
// first round logs in; later ones start from the lobby.
void EndRoundWithScore(TestGame& game, int score) {
    if (game.IsOpen("UI_LoginPage")) {
        StartMode(game, "Classic9x9Btn");
    } else {
        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    }
    SetBoard(LinelessBoard(9, {{8, 8}}));
    Round::Instance().SetScore(score);
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    for (int frame = 0; frame < 6 * 60 && !game.IsOpen("UI_GameOver"); ++frame) game.Frames(1);
    ASSERT_TRUE(game.IsOpen("UI_GameOver"));
}
}  // namespace

TEST(LeaderboardOrder, RanksByScoreAndGivesTiesToTheEarlierScore) {
    struct Case {
        const char* why;
        std::vector<int64_t> rivals;  // in the order they were set
        int64_t player;
        std::vector<std::string> expected;  // names top to bottom; "me" is the player
        int playerRank;
    };
    const Case cases[] = {
        {"rivals given in any order come out highest first", {100, 300, 200}, 250, {"r1", "me", "r2", "r0"}, 2},
        {"a player tying a rival stands below them", {300, 200}, 200, {"r0", "r1", "me"}, 3},
        {"rivals tying each other keep the order they were set in", {200, 200, 100}, 150, {"r0", "r1", "me", "r2"}, 3},
        {"above everyone: first", {10, 20}, 21, {"me", "r1", "r0"}, 1},
        {"below the top ten: ten rivals shown, the rank still counted",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 3, 1},
         2,
         {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<LeaderboardRow> rivals;
        for (size_t i = 0; i < c.rivals.size(); ++i) rivals.push_back({0, "r" + std::to_string(i), c.rivals[i], false});
        const LeaderboardScores scores = LocalGameService::Rank(kClassic, rivals, "me", c.player);
        std::vector<std::string> names;
        for (size_t i = 0; i < scores.top.size(); ++i) {
            names.push_back(scores.top[i].name);
            EXPECT_EQ(scores.top[i].rank, static_cast<int>(i) + 1);
            EXPECT_EQ(scores.top[i].isPlayer, scores.top[i].name == "me");
        }
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(scores.playerRank, c.playerRank);
        EXPECT_EQ(scores.playerScore, c.player);
    }
}

TEST(Leaderboard, TheGuestIsSignedInAtStartAndALateSignInCallbackHearsItAtOnce) {
    TestGame game;
    EXPECT_TRUE(GameCenterManager::Instance().GameCenterState());
    int heard = 0;
    GameCenterManager::Instance().SetGameCenterInitCallBack(GameCenterSign([&](bool ok) { heard += ok ? 1 : 100; }));
    EXPECT_EQ(heard, 1);
    ASSERT_NE(GameCenterManager::Instance().Loaded(GameModel::Classic9x9), nullptr);
}

TEST(Leaderboard, ANewBestAtGameOverReachesTheBoardOnceWithTheTieBelowTheRival) {
    TestGame game;
    const std::vector<int64_t> rivals = RivalScores("Classic9x9");
    ASSERT_GE(rivals.size(), 3u);
    const int tie = static_cast<int>(rivals[2]);  // equals the third rival
    EndRoundWithScore(game, tie);

    EXPECT_EQ(engine::PreferenceStore::GetInt(LocalGameService::GuestBestKey(kClassic)), tie);
    const LeaderboardScores* board = GameCenterManager::Instance().Loaded(GameModel::Classic9x9);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->playerScore, tie);
    EXPECT_EQ(board->playerRank, 4);
    EXPECT_EQ(PlayerRows(*board), 1);

    // The same best reported again is answered, and the board stays as it was.
    int answers = 0;
    GameCenterManager::Instance().ReportScore(GameModel::Classic9x9, tie, UploadLeaderboard([&](bool) { ++answers; }));
    EXPECT_EQ(answers, 1);
    board = GameCenterManager::Instance().Loaded(GameModel::Classic9x9);
    EXPECT_EQ(board->playerRank, 4);
    EXPECT_EQ(PlayerRows(*board), 1);

    // A service that answers that report a second time pays nobody.
    GameCenterManager::Instance().HandleScoreReported(true);
    EXPECT_EQ(answers, 1);

    // The best outlives the run.
    game.Restart();
    board = GameCenterManager::Instance().Loaded(GameModel::Classic9x9);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->playerScore, tie);
    EXPECT_EQ(board->playerRank, 4);
}

TEST(Leaderboard, AnswersThatNothingAskedForAreIgnored) {
    TestGame game;
    GameCenterManager& service = GameCenterManager::Instance();
    const LeaderboardScores before = *service.Loaded(GameModel::Classic7x7);
    const int record = engine::PreferenceStore::GetInt("HighScore_Classic7x7");

    service.HandleAuthenticated(false);
    EXPECT_TRUE(service.GameCenterState()) << "an unasked failed sign-in signs nobody out";

    service.HandleScoreReported(true);  // no report waits
    LeaderboardScores forged{
        GameCenterManager::LeaderboardIdFor(GameModel::Classic7x7), {{1, "x", 900000, true}}, 1, 900000};
    service.HandleLeaderboardLoaded(true, forged);
    EXPECT_EQ(service.Loaded(GameModel::Classic7x7)->playerScore, before.playerScore);
    EXPECT_EQ(service.Loaded(GameModel::Classic7x7)->top.size(), before.top.size());
    EXPECT_EQ(engine::PreferenceStore::GetInt("HighScore_Classic7x7"), record);
}

TEST(Leaderboard, ARecordFromBeforeTheBoardExistedIsTheGuestsBest) {
    TestGame game;
    engine::PreferenceStore::SetInt("HighScore_Classic7x7", 2500);
    engine::PreferenceStore::Save();
    game.Restart();
    const LeaderboardScores* board = GameCenterManager::Instance().Loaded(GameModel::Classic7x7);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->playerScore, 2500);
    EXPECT_EQ(engine::PreferenceStore::GetInt("HighScore_Classic7x7"), 2500) << "the record is not lowered";
}

TEST(LeaderboardScreen, TheLobbyOpensItWithTheTopTenAndThePlayersRankPerMode) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/RankBtn");
    ASSERT_TRUE(game.IsOpen("UI_Leaderboard"));
    struct Case {
        const char* tab;
        const char* mode;
    };
    const Case cases[] = {
        {"Classic9x9Tab", "Classic9x9"}, {"Arder9x9Tab", "Arder9x9"}, {"Classic7x7Tab", "Classic7x7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game.Tap(std::string("UI_Leaderboard/BG/Tabs/") + c.tab);
        const nlohmann::json shown = game.Dump()["leaderboard"];
        ASSERT_TRUE(shown.is_object());
        EXPECT_EQ(shown["mode"], c.mode);
        ASSERT_EQ(shown["rows"].size(), 10u);
        const std::vector<int64_t> rivals = RivalScores(c.mode);
        EXPECT_EQ(shown["rows"][0]["score"], rivals[0]);
        // No score yet: below every rival, so out of the top ten.
        EXPECT_EQ(shown["player_rank"], static_cast<int>(rivals.size()) + 1);
        EXPECT_EQ(shown["player_score"], 0);
        EXPECT_EQ(game.TextAt("UI_Leaderboard/BG/Rows/Row0/Score"), std::to_string(rivals[0]));
        EXPECT_NE(game.TextAt("UI_Leaderboard/BG/Mine/Text").find(std::to_string(rivals.size() + 1)),
                  std::string::npos);
    }
    game.Tap("UI_Leaderboard/BG/CloseBtn");
    EXPECT_FALSE(game.IsOpen("UI_Leaderboard"));
    EXPECT_TRUE(game.Dump()["leaderboard"].is_null());
    EXPECT_TRUE(game.IsReachable("UI_Lobby/BG/Classic9x9Btn"));
}

TEST(LeaderboardScreen, ThePlayersRowIsMarkedInTheTopTen) {
    TestGame game;
    const int best = static_cast<int>(RivalScores("Classic9x9")[0]) + 10;
    EndRoundWithScore(game, best);
    game.Tap("UI_GameOver/BG/GoBackBtn");
    game.Advance(1);
    game.Tap("UI_Lobby/BG/RankBtn");
    const nlohmann::json shown = game.Dump()["leaderboard"];
    EXPECT_EQ(shown["player_rank"], 1);
    EXPECT_EQ(shown["rows"][0]["player"], true);
    EXPECT_EQ(shown["rows"][0]["score"], best);
    EXPECT_EQ(shown["rows"][1]["player"], false);
}

// Round after round through the whole game: each new best climbs the board, a lower score is
// no report and moves nothing, equalling the leader stands just below them.
TEST(Leaderboard, RoundAfterRoundTheBestClimbsAndATieStandsBelow) {
    TestGame game;
    const std::vector<int64_t> rivals = RivalScores("Classic9x9");
    ASSERT_GE(rivals.size(), 5u);
    ASSERT_GT(rivals[3] - rivals[4], 2);
    struct Round {
        const char* why;
        int score;
        int rank;
        int64_t best;
    };
    const int fifth = static_cast<int>(rivals[4]) + 1;
    const Round rounds[] = {
        {"a first best between the fourth and fifth rival", fifth, 5, fifth},
        {"a lower score later", fifth - 2, 5, fifth},
        {"equal to the leader", static_cast<int>(rivals[0]), 2, rivals[0]},
        {"above the leader", static_cast<int>(rivals[0]) + 1, 1, rivals[0] + 1},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.why);
        EndRoundWithScore(game, round.score);
        game.Tap("UI_GameOver/BG/GoBackBtn");
        game.Advance(1);
        game.Tap("UI_Lobby/BG/RankBtn");
        game.Tap("UI_Leaderboard/BG/Tabs/Classic9x9Tab");
        const nlohmann::json shown = game.Dump()["leaderboard"];
        EXPECT_EQ(shown["player_rank"], round.rank);
        EXPECT_EQ(shown["player_score"], round.best);
        ASSERT_EQ(shown["rows"].size(), 10u);
        int players = 0;
        for (size_t i = 0; i < shown["rows"].size(); ++i) {
            const nlohmann::json& row = shown["rows"][i];
            EXPECT_EQ(row["rank"], static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(shown["rows"][i - 1]["score"].get<int64_t>(), row["score"].get<int64_t>());
            }
            if (row["player"] == true) {
                ++players;
                EXPECT_EQ(row["rank"], round.rank);
                EXPECT_EQ(row["score"], round.best);
            }
        }
        EXPECT_EQ(players, 1);
        game.Tap("UI_Leaderboard/BG/CloseBtn");
        game.Advance(1);
    }
}

// Achievement progress and the service's own pages are for a signed-in player; each report is
// answered once, and an answer no report waits for pays nobody.
TEST(Leaderboard, AchievementReportsAndTheServicesPagesNeedASignedInPlayer) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    GameCenterManager& service = GameCenterManager::Instance();
    std::vector<bool> answers;
    service.upLoadEventCallBack = UploadAchievement([&](bool ok) { answers.push_back(ok); });
    service.ReportProgress(50, "first_line");
    service.ReportProgress(150, "first_line");  // beyond a whole achievement
    service.ReportProgress(20, "");             // no achievement
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    service.HandleProgressReported(true);  // nothing waits
    EXPECT_EQ(answers.size(), 3u);

    service.ShowLeaderboardUI();
    EXPECT_TRUE(game.IsOpen("UI_Leaderboard"));
    game.Tap("UI_Leaderboard/BG/CloseBtn");
    game.Advance(1);

    GameCenterManager::Reset();  // signed out, no service
    service.upLoadEventCallBack = UploadAchievement([&](bool ok) { answers.push_back(ok); });
    service.ReportProgress(50, "first_line");
    service.ShowLeaderboardUI();
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_FALSE(game.IsOpen("UI_Leaderboard"));
}
