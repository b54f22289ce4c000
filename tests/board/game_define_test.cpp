// The board settings a mode gets at a level, read from the level tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "persist/PreferenceStore.h"

namespace {

struct Board {
    int rows, columns, lineLength, colours, perDrop, gameOverThreshold;
    bool operator==(const Board&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Board& b) {
    return out << b.rows << "x" << b.columns << " line " << b.lineLength << ", " << b.colours << " colours, "
               << b.perDrop << " per drop, threshold " << b.gameOverThreshold;
}
Board CurrentBoard() {
    return {GameDefine::mapRowCount,       GameDefine::mapColumnCount,           GameDefine::removeBallCount,
            GameDefine::obstacleTypeCount, GameLevel::Instance().BallsPerDrop(), GameDefine::gameOverGridCount};
}

class GameDefineTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        GameDefine::Reset();
        Round::Instance().Reset();
    }
    void TearDown() override {
        GameDefine::Reset();
        Round::Instance().Reset();
        PreferenceStore::OpenInMemory();
    }
};

TEST_F(GameDefineTest, InitAppliesTheModeAtTheCurrentLevel) {
    struct Case {
        GameModel mode;
        int level;
        Board expected;
    } cases[] = {
        {GameModel::Classic7x7, 1, {7, 7, 4, 4, 2, 2}},  {GameModel::Classic9x9, 1, {9, 9, 5, 4, 2, 2}},
        {GameModel::Classic9x9, 2, {9, 9, 5, 5, 3, 3}},  {GameModel::Classic9x9, 0, {9, 9, 5, 4, 2, 2}},  // first entry
        {GameModel::Classic9x9, 12, {9, 9, 5, 7, 6, 6}},  // last entry of every table
        {GameModel::Classic7x7, 12, {7, 7, 4, 7, 6, 6}}, {GameModel::Classic7x7, 8, {7, 7, 4, 7, 6, 6}},
        {GameModel::Classic7x7, -3, {7, 7, 4, 4, 2, 2}},  // a damaged stored level
        {GameModel::Arder9x9, 1, {9, 9, 5, 3, 3, 3}},    {GameModel::Arder9x9, 3, {9, 9, 5, 5, 3, 3}},
        {GameModel::Arder9x9, 5, {9, 9, 5, 7, 3, 3}},    {GameModel::Arder9x9, 0, {9, 9, 5, 3, 3, 3}},
        {GameModel::Arder9x9, 12, {9, 9, 5, 7, 3, 3}},   {GameModel::Special, 1, {9, 9, 5, 7, 3, 3}},
        {GameModel::Special, 12, {9, 9, 5, 7, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameModelName(c.mode) + " at level " + std::to_string(c.level));
        // Start from another mode's settings so nothing passes by staying as it was.
        Round::Instance().SetLevel(4);
        GameDefine::Init(c.mode == GameModel::Classic7x7 ? GameModel::Arder9x9 : GameModel::Classic7x7);
        Round::Instance().SetLevel(c.level);
        GameDefine::Init(c.mode);
        EXPECT_EQ(GameDefine::model, c.mode);
        EXPECT_EQ(CurrentBoard(), c.expected);
    }
}

TEST_F(GameDefineTest, ModesNoScreenStartsKeepTheBoardSettings) {
    for (GameModel mode : {GameModel::Classic, GameModel::Checkpoint}) {
        SCOPED_TRACE(GameModelName(mode));
        Round::Instance().SetLevel(3);
        GameDefine::Init(GameModel::Classic7x7);
        Round::Instance().SetFreezeSteps(4);
        Round::Instance().SetSpecialSteps(9, 0);
        const Board before = CurrentBoard();
        GameDefine::Init(mode);
        EXPECT_EQ(GameDefine::model, mode);
        EXPECT_EQ(Round::Instance().State().freezeSteps, 0);
        EXPECT_EQ(CurrentBoard(), before);
        EXPECT_EQ(Round::Instance().State().gameStep, 9);
    }
}

using FreezeStepsOnTheBoard = board_test::BoardTest;

TEST_F(FreezeStepsOnTheBoard, InitClearsTheFreezeCounterAndTheBoardTellsWhoeverListens) {
    std::vector<int> shown;
    engine::OwnerToken listening;
    board().freezeStepsChanged.Connect(listening, [&](int32_t value) { shown.push_back(value); });
    Round::Instance().SetFreezeSteps(3);
    GameDefine::Init(GameModel::Classic9x9);
    EXPECT_EQ(Round::Instance().State().freezeSteps, 0);
    EXPECT_EQ(shown, (std::vector<int>{3, 0}));
}

TEST_F(GameDefineTest, SpecialReadsItsStepCountersFromTheStore) {
    PreferenceStore::SetInt("qx_kolu_sp_setp_count", 12);
    PreferenceStore::SetInt("qx_kolu_sp_last_spball_count", 7);
    GameDefine::Init(GameModel::Classic9x9);
    EXPECT_EQ(Round::Instance().State().gameStep, 0);  // other modes leave the counters alone
    EXPECT_EQ(Round::Instance().State().lastSpecialStep, 0);

    GameDefine::Init(GameModel::Special);
    EXPECT_EQ(Round::Instance().State().gameStep, 12);
    EXPECT_EQ(Round::Instance().State().lastSpecialStep, 7);

    PreferenceStore::DeleteAll();
    GameDefine::Init(GameModel::Special);
    EXPECT_EQ(Round::Instance().State().gameStep, 0);
    EXPECT_EQ(Round::Instance().State().lastSpecialStep, 0);
}

TEST_F(GameDefineTest, RestoredLevelRereadsDropSettings) {
    struct Case {
        GameModel mode;
        int level;
        int colours, perDrop, threshold;
    } cases[] = {
        {GameModel::Arder9x9, 4, 6, 3, 3},   {GameModel::Arder9x9, 9, 7, 3, 3},    {GameModel::Classic9x9, 4, 6, 4, 4},
        {GameModel::Classic7x7, 7, 7, 5, 5}, {GameModel::Classic7x7, 20, 7, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameModelName(c.mode) + " at level " + std::to_string(c.level));
        Round::Instance().SetLevel(1);
        GameDefine::Init(c.mode);
        const Board atStart = CurrentBoard();
        Round::Instance().SetLevel(c.level);
        GameDefine::LoadSaveUpdateNums();
        EXPECT_EQ(CurrentBoard(),
                  (Board{atStart.rows, atStart.columns, atStart.lineLength, c.colours, c.perDrop, c.threshold}));
    }
}

}  // namespace
