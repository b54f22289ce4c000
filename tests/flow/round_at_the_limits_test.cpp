// A round whose stored numbers are past anything play produces: it continues at the top of
// each bound, and what play adds there saturates instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/Round.h"
#include "flow/round_support.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

using namespace round_support;

TEST(RoundAtTheLimits, AContinuedRoundPastEveryBoundReadsTheTopAndAddsNothingPastIt) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    GameSave& save = GameSave::Instance();
    save.SaveInit(GameModel::Classic9x9);
    // Four reds along the top, a fifth to bring over, two more balls so the board is no line.
    std::vector<int> board(81, -1);
    for (int x = 0; x < 4; ++x) board[static_cast<size_t>(x)] = 3;
    board[3 * 9 + 8] = 3;
    board[8 * 9 + 0] = 1;
    board[8 * 9 + 1] = 2;
    save.SetSaveMap(board);
    save.SetSaveMapType(std::vector<int>(81, -1));
    save.SetSaveBall({0, 1});
    save.SetSaveBallType({-1, -1});
    const int64_t two32 = int64_t{1} << 32;
    PreferenceStore::SetInt64("SaveScore_Classic9x9", two32 + 5);
    PreferenceStore::SetInt64("SaveLevel_Classic9x9", int64_t{INT32_MAX} + 1);
    PreferenceStore::SetInt64("SaveLevelEliBallsKeyClassic9x9", two32 + 5);
    PreferenceStore::SetString("SaveTempProp_Classic9x9", "99999999999,99999999999,2");
    PreferenceStore::SetInt64("Gold", two32 + 5);
    PreferenceStore::Save();

    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Tap("UI_LoadTips/BG/SaveGame");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    auto dump = game.Dump();
    EXPECT_EQ(dump["score"], GameLimits::kMaxScore);
    EXPECT_EQ(dump["level"], GameLimits::kMaxLevel);
    EXPECT_EQ(dump["level_balls"], dump["level_need"]);
    EXPECT_EQ(dump["props"], nlohmann::json::array({999, 999, 2}));
    EXPECT_EQ(dump["gold"], GameLimits::kMaxGold);

    // Five in a row at the top of every bound: points, a level and its rewards. The score
    // is put a step below the 32-bit top as well, where an addition used to wrap.
    Round::Instance().SetScore(INT32_MAX - 1);
    TapCell(game, 8, 3);
    TapCell(game, 4, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameUpgrade", 4));
    dump = game.Dump();
    EXPECT_EQ(dump["score"], GameLimits::kMaxScore);
    EXPECT_EQ(dump["level"], GameLimits::kMaxLevel);
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 4));
    dump = game.Dump();
    EXPECT_EQ(dump["gold"], GameLimits::kMaxGold);
    for (const auto& count : dump["props"]) EXPECT_LE(count.get<int>(), GameLimits::kMaxPropCount);
    EXPECT_EQ(save.SaveScore(), GameLimits::kMaxScore) << "the move's save kept the top score";
    EXPECT_TRUE(RoundInvariantsHold());
}
