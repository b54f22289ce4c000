// Removing marked lines: points, combo rewards, level gains, and how the round goes on.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/Round.h"

namespace board_test {
namespace {

struct ScoreCase {
    int balls, level, removeBallCount, points;
};

TEST(Score, FollowsTheTable) {
    const ScoreCase cases[] = {
        {5, 1, 5, 12},  {5, 2, 5, 14},  {5, 3, 5, 16}, {5, 5, 5, 20},  {5, 8, 5, 26},  {6, 1, 5, 16},
        {6, 2, 5, 19},  {6, 3, 5, 22},  {6, 5, 5, 28}, {6, 8, 5, 36},  {9, 1, 5, 31},  {9, 2, 5, 36},
        {9, 3, 5, 41},  {9, 5, 5, 52},  {9, 8, 5, 67}, {10, 1, 5, 36}, {10, 2, 5, 42}, {10, 3, 5, 48},
        {10, 5, 5, 60}, {10, 8, 5, 78}, {4, 1, 4, 9},  {7, 1, 4, 24},
    };
    GridManager scorer;  // scoring needs no scene
    for (const ScoreCase& c : cases) {
        Round::Instance().SetLevel(c.level);
        GameDefine::removeBallCount = c.removeBallCount;
        scorer.GetScore(c.balls, false);
        EXPECT_EQ(scorer.score, c.points) << c.balls << " balls at level " << c.level;
    }
    scorer.GetScore(7, true);
    EXPECT_EQ(scorer.score, 14) << "the extra removal after a level gain scores flat";
    Round::Instance().Reset();
    GameDefine::Reset();
}

// Counts how the board moves the round on.
struct RoundCalls {
    int addObstacle = 0, moveBall = 0, gameOver = 0, removeChange = 0, upgrade = 0;
    std::vector<int> scores, levels;
    int props = 0;
};

class Removal : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board().temporaryPropsEarned.Connect(listening, [this](int count) { round.props += count; });
    }
    void Connect() {
        board().SetEvent(GameEvent<>([this] { ++round.addObstacle; }), GameEvent<>([this] { ++round.moveBall; }),
                         GameEvent<>([this] { ++round.gameOver; }), GameEvent<>([this] { ++round.removeChange; }),
                         GameEvent<>([this] { ++round.upgrade; }));
        board().SetUpdateScore(GameEvent<int>([this](int total) { round.scores.push_back(total); }));
        board().SetUpgradeSuccess(GameEvent<int>([this](int level) { round.levels.push_back(level); }));
    }
    // The remove state after a player move onto (x, y).
    void MoveCheck(int x, int y) {
        Connect();
        side.isMoveRemove = true;
        Check(x, y);
        board().RemoveBallList();
    }
    RoundCalls round;
    engine::OwnerToken listening;
};

TEST_F(Removal, ALineGoesAfterTheDelayScoresAndLetsThePlayerMoveAgain) {
    Build(GameModel::Classic9x9, {"R R R R R . . . .", ". . . . . . . . .", ". . . . . . . . G"});
    board().lastMove().Record(engine::PooledRef<Ball>(BallAt(2, 0)), Cell(5, 5), Cell(2, 0));
    MoveCheck(2, 0);
    EXPECT_EQ(board().lastMove().from(), nullptr) << "a scoring move cannot be undone";
    EXPECT_FALSE(Pooled(BallAt(0, 0))) << "nothing goes before the delay";
    Advance(0.25f);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(BallAt(x, 0), nullptr);
    EXPECT_EQ(round.scores, std::vector<int>{12});
    EXPECT_EQ(Round::Instance().State().score, 12);
    EXPECT_EQ(Round::Instance().State().combo, 1);
    EXPECT_EQ(Round::Instance().State().levelBalls, 5);
    EXPECT_EQ(round.moveBall, 1);
    EXPECT_EQ(round.addObstacle, 0);
    EXPECT_TRUE(BoardInvariantsHold(board()));

    // A second line of six later adds 16 more.
    Put(0, 5, 'B'), Put(1, 5, 'B'), Put(2, 5, 'B'), Put(3, 5, 'B'), Put(4, 5, 'B'), Put(5, 5, 'B');
    MoveCheck(5, 5);
    Advance(0.25f);
    EXPECT_EQ(Round::Instance().State().score, 28);
}

TEST_F(Removal, EmptyingTheBoardDropsNewBallsAtOnce) {
    Build(GameModel::Classic9x9, {"R R R R R . . . ."});
    MoveCheck(4, 0);
    Advance(0.25f);
    EXPECT_EQ(round.addObstacle, 1);
    EXPECT_EQ(round.moveBall, 0);
}

TEST_F(Removal, StepsStartedBeforeTheRemovalRanAllScore) {
    // A swap that forms a line at both of its cells.
    Build(GameModel::Classic9x9, {"R R R R R . . . .", ". . . . . . . . .", "G G G G G G . . ."});
    board().selection().PickSwap(Cell(0, 2), BallAt(0, 2));
    Connect();
    board().SetEvent(GameEvent<>(), GameEvent<>([this] { ++round.moveBall; }), GameEvent<>(), GameEvent<>([this] {
                         Check(0, 2);
                         board().RemoveChangeBallList();
                     }),
                     GameEvent<>());
    Check(0, 0);
    board().RemoveBallList();
    Advance(0.5f);
    EXPECT_EQ(Round::Instance().State().score, 12 + 16);
    EXPECT_EQ(round.scores.back(), 28);
    EXPECT_EQ(round.scores, std::vector<int>{28}) << "the two steps share one pass and end once";
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

TEST_F(Removal, AStepWhoseBallsAllStayEndsAfterTheDelayAllTheSame) {
    // Armour and devils keep their balls back; here every ball of the line is kept.
    board().specialBallEffects = {[](GridManager& board, bool) { board.removeGridList.clear(); }, {}};
    Build(GameModel::Special, {"R R R R R . . . .", ". . . . . . . . G"});
    MoveCheck(2, 0);
    EXPECT_EQ(round.moveBall, 0) << "the step waits its delay as any other";
    Advance(0.5f);
    EXPECT_EQ(round.moveBall, 1);
    EXPECT_EQ(round.scores, std::vector<int>{0});
    EXPECT_EQ(Picture(), Drawn({"R R R R R . . . .", ". . . . . . . . G"}));
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

TEST_F(Removal, TheFourteenthBallAtLevelOneGainsALevel) {
    Build(GameModel::Classic9x9, {"R R R R R . . . .", ". . . . . . . . B"});
    Round::Instance().SetLevelBalls(9);
    MoveCheck(0, 0);
    Advance(0.25f);
    EXPECT_EQ(Round::Instance().State().level, 2);
    EXPECT_EQ(round.levels, std::vector<int>{2});
    EXPECT_EQ(GameDefine::obstacleTypeCount, 5);
    EXPECT_EQ(GameLevel::Instance().BallsPerDrop(), 3);
    EXPECT_EQ(side.previewBallsAdded, 1) << "the preview grows from 2 to 3 balls";
    EXPECT_EQ(GameDefine::gameOverGridCount, 3);
    EXPECT_EQ(round.upgrade, 1);
    EXPECT_EQ(round.moveBall, 0);
    EXPECT_EQ(Round::Instance().State().levelBalls, 0) << "surplus balls are not carried over";
    EXPECT_EQ(Round::Instance().State().score, 12);
}

TEST_F(Removal, ThirteenBallsAreNotEnough) {
    Build(GameModel::Classic9x9, {"R R R R R . . . .", ". . . . . . . . B"});
    Round::Instance().SetLevelBalls(8);
    MoveCheck(0, 0);
    Advance(0.25f);
    EXPECT_EQ(Round::Instance().State().level, 1);
    EXPECT_EQ(round.moveBall, 1);
}

TEST_F(Removal, TheSpecialModeHasNoLevels) {
    Build(GameModel::Special, {"R R R R R . . . .", ". . . . . . . . B"});
    Round::Instance().SetLevelBalls(13);
    MoveCheck(0, 0);
    Advance(0.25f);
    EXPECT_EQ(Round::Instance().State().levelBalls, 13);
    EXPECT_EQ(Round::Instance().State().level, 1);
    EXPECT_EQ(round.upgrade, 0);
    EXPECT_EQ(round.moveBall, 1);
}

TEST_F(Removal, EveryThirdStepAndEveryBigStepGrantATemporaryProp) {
    Build(GameModel::Classic9x9, {". . . . . . . . G"});
    for (int step = 1; step <= 3; ++step) {
        for (int x = 0; x < 5; ++x) Put(x, 0, 'R');
        MoveCheck(0, 0);
        Advance(0.25f);
        EXPECT_EQ(round.props, step == 3 ? 1 : 0) << "after step " << step;
    }
    EXPECT_EQ(Round::Instance().State().combo, 3);
    // Nine balls at once (step four) grant one more.
    Build(GameModel::Classic9x9, {". . R . .", ". . R . .", "R R R R R", ". . R . .", ". . R . . . . . G"});
    MoveCheck(2, 2);
    Advance(0.25f);
    EXPECT_EQ(round.props, 2);
}

TEST_F(Removal, TheFreeGoldButtonShakesOnTheFirstStepAfterComingToRest) {
    Build(GameModel::Classic9x9, {". . . . . . . . G"});
    int shakes = 0;
    board().SetFreeGoldShake(GameEvent<>([&] {
        ++shakes;
        board().startShakeTiming = false;
    }));
    board().startShakeTiming = true;
    for (int x = 0; x < 5; ++x) Put(x, 0, 'R');
    MoveCheck(0, 0);
    Advance(0.25f);
    EXPECT_EQ(shakes, 1);
    EXPECT_GE(board().shakeLimit, 2);
    EXPECT_LE(board().shakeLimit, 4);
}

struct EndCase {
    const char* name;
    int freeCells;
    int freeze;
    bool propMove;
    bool swapPending;
    // what follows
    int addObstacle, moveBall, gameOver, removeChange;
};

class EndOfTurn : public Removal, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfTurn, DecidesBetweenDropMoveAndGameOver) {
    const EndCase& c = GetParam();
    NewRound(GameModel::Classic9x9);  // level 1: 2 balls a drop, threshold 2
    // Fill the board with a pattern that holds no line, leaving the last cells free.
    const int cells = 81 - c.freeCells;
    for (int i = 0; i < cells; ++i) {
        const int x = i % 9, y = i / 9;
        Put(x, y, BoardPicture::LetterOf((x + 2 * y) % 4));
    }
    Round::Instance().SetFreezeSteps(c.freeze);
    side.isMoveByProp = c.propMove;
    if (c.swapPending) board().selection().PickSwap(Cell(0, 0), BallAt(0, 0));
    Connect();
    Check(0, 0);
    ASSERT_TRUE(board().removeGridList.empty());
    board().RemoveBallList();
    Advance(2.75f);
    EXPECT_EQ(round.addObstacle, c.addObstacle);
    EXPECT_EQ(round.moveBall, c.moveBall);
    EXPECT_EQ(round.gameOver, c.gameOver);
    EXPECT_EQ(round.removeChange, c.removeChange);
}

INSTANTIATE_TEST_SUITE_P(Board, EndOfTurn,
                         ::testing::Values(EndCase{"EnoughRoomDrops", 2, 0, false, false, 1, 0, 0, 0},
                                           EndCase{"TooLittleRoomEndsTheRound", 1, 0, false, false, 0, 0, 1, 0},
                                           EndCase{"AFrozenDropKeepsTheRoundGoing", 1, 1, false, false, 1, 0, 0, 0},
                                           EndCase{"APropMoveNeverDrops", 0, 0, true, false, 0, 1, 0, 0},
                                           EndCase{"ASwapChecksItsSecondCell", 1, 0, false, true, 0, 1, 0, 1}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(Removal, TheRoundEndsOnlyAfterTheHint) {
    NewRound(GameModel::Classic9x9);
    for (int i = 0; i < 80; ++i) Put(i % 9, i / 9, BoardPicture::LetterOf((i % 9 + 2 * (i / 9)) % 4));
    Connect();
    Check(0, 0);
    board().RemoveBallList();
    Advance(2.25f);
    EXPECT_EQ(round.gameOver, 0);
    Advance(0.5f);
    EXPECT_EQ(round.gameOver, 1);
}

TEST_F(Removal, AFreshRoundPlaysWithTheLevelOneSettings) {
    GameDefine::Init(GameModel::Classic9x9);
    Round::Instance().SetLevel(3);
    GameDefine::LoadSaveUpdateNums();  // a round that reached level 3: 5 colours, threshold 3
    ASSERT_EQ(GameDefine::obstacleTypeCount, 5);
    board().Init();
    EXPECT_EQ(GameDefine::obstacleTypeCount, 4);
    EXPECT_EQ(GameDefine::gameOverGridCount, 2);

    GameDefine::Init(GameModel::Arder9x9);
    Round::Instance().SetLevel(4);
    GameDefine::LoadSaveUpdateNums();
    board().Init();
    EXPECT_EQ(GameDefine::obstacleTypeCount, 3);
    EXPECT_EQ(GameDefine::gameOverGridCount, 3);
}

TEST_F(Removal, ARestartDropsARemovalStillWaiting) {
    Build(GameModel::Classic9x9, {"R R R R R . . . .", ". . . . . . . . G"});
    MoveCheck(0, 0);
    NewRound(GameModel::Classic9x9);
    Put(0, 0, 'B');
    Advance(0.5f);
    EXPECT_NE(BallAt(0, 0), nullptr) << "the old removal must not take balls off the new board";
    EXPECT_EQ(Round::Instance().State().score, 0);
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

}  // namespace
}  // namespace board_test
