// The animated ball motions, started as a finger starts them in a round: the walk along a
// route, the glide of the move-anywhere prop and of undo, the hop of a jump ball, the swap,
// and the drop from the preview strip. Each must leave its balls exactly on their cells, in
// the board's bookkeeping as on the screen, and tell the round once that it is over; taps
// while a motion runs must not start another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persist/GameModel.h"
#include "props/prop_support.h"
#include "ui/UI_Lobby.h"

using namespace prop_support;

namespace {
using CellXY = std::pair<int, int>;

float DistanceToCell(const Ball* ball, const Grid* cell) {
    const engine::Vec3 at = ball->node()->WorldPosition();
    const engine::Vec3 centre = cell->node()->WorldPosition();
    return std::hypot(at.x - centre.x, at.y - centre.y);
}
float DistanceToCell(const Ball* ball, CellXY xy) {
    return DistanceToCell(ball, GridManager::Instance()->GetGridArray(xy.first, xy.second));
}

// Every ball the board holds is drawn on the centre of its own cell.
::testing::AssertionResult EveryBallSitsOnItsCell() {
    for (const auto& [cell, ball] : GridManager::Instance()->BallByGrid()) {
        if (!ball) continue;
        if (const float off = DistanceToCell(ball, cell); off > 0.01f)
            return ::testing::AssertionFailure()
                   << "the ball of cell (" << cell->x << ", " << cell->y << ") is " << off << " away from it";
    }
    return ::testing::AssertionSuccess();
}

// A picture's rows without the spaces; the board's own rows the same way.
std::vector<std::string> Rows(const std::string& picture) {
    std::vector<std::string> rows(1);
    for (char c : picture) {
        if (c == '\n')
            rows.emplace_back();
        else if (c != ' ')
            rows.back() += c;
    }
    std::erase(rows, std::string());
    return rows;
}

// The board matches the picture in its rows, and holds no ball below them.
::testing::AssertionResult BoardIs(const std::string& picture) {
    const std::vector<std::string> want = Rows(picture), have = Rows(Picture());
    int balls = 0;
    for (const std::string& row : want) balls += static_cast<int>(row.size() - std::count(row.begin(), row.end(), '.'));
    for (size_t y = 0; y < want.size(); ++y)
        if (y >= have.size() || have[y] != want[y])
            return ::testing::AssertionFailure()
                   << "row " << y << " is " << (y < have.size() ? have[y] : "missing") << ", not " << want[y] << "\n"
                   << Picture();
    if (BallsOnBoard() != balls)
        return ::testing::AssertionFailure() << BallsOnBoard() << " balls on the board, not " << balls << "\n"
                                             << Picture();
    return ::testing::AssertionSuccess();
}

// One round whose "move is over" is only counted once CountEnds() is called: the
// round then waits, so what follows is the motion's doing alone.
struct MotionRound : PropPlay {
    void StartSpecialMode() {
        game.AcceptAgreementAndLogIn();
        // The special mode has no lobby button yet: start it as its button will.
        GameDefine::Init(GameModel::Special);
        UI_Lobby::Instance()->onStartGame.Invoke(false, GameModel::Special);
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
        SetGold(20);
    }
    void CountEnds() {
        BallManager::Instance()->SetEvent(GameEvent<>([this] { ++ends; }));
    }
    // Taps that would start a second motion if they were taken: a ball, then a free cell.
    void TapsDuringTheMotion(CellXY ball, CellXY freeCell) {
        TapCell(game, ball.first, ball.second);
        TapCell(game, freeCell.first, freeCell.second);
    }
    // Runs frames until no ball moves and returns how many; -1 if it never stops. On every
    // frame the end must not have been told yet, and the watched ball must not be over the
    // cells it has to go round.
    int RunToEnd(const Ball* watched = nullptr, const std::vector<CellXY>& goesRound = {}) {
        for (int frame = 0; frame <= 600; ++frame) {
            if (!BallManager::Instance()->IsAnimating()) return frame;
            EXPECT_EQ(ends, 0) << "the end was told while a ball still moves, frame " << frame;
            for (CellXY wall : goesRound)
                EXPECT_GT(DistanceToCell(watched, wall), BallManager::Instance()->BallCellSize().x / 2)
                    << "over (" << wall.first << ", " << wall.second << ") on frame " << frame;
            game.Frames(1);
        }
        return -1;
    }
    int ends = 0;
};

struct Motion {
    const char* name;
    bool specialMode;
    const char* before;
    std::function<void(MotionRound&)> arm;  // what the player does before the two taps
    CellXY from, to;
    const char* after;
    double seconds;                 // the motion's length
    std::vector<CellXY> goesRound;  // cells the moving ball never passes over
};
}  // namespace

TEST(BallMotion, EachMotionEndsOnItsCellsAndTellsItsEndOnce) {
    const auto nothing = [](MotionRound&) {};
    const Motion motions[] = {
        {"walk around a wall, a tenth of a second a step",
         false,
         R"(R B . . . . . . .
            . B . . . . . . .
            . . . . . . . . .)",
         nothing,
         {0, 0},
         {2, 0},
         R"(. B R . . . . . .
            . B . . . . . . .
            . . . . . . . . .)",
         6 * 0.1,
         {{1, 0}, {1, 1}}},
        {"move-anywhere glide into a walled-off cell",
         false,
         R"(R . . . . . . . .
            . . . . . . B . .
            . . . . . B . B .
            . . . . . . B . .)",
         [](MotionRound& r) { r.TapProp("MoveProp"); },
         {0, 0},
         {6, 2},
         R"(. . . . . . . . .
            . . . . . . B . .
            . . . . . B R B .
            . . . . . . B . .)",
         0.6,
         {}},
        {"hop of a jump ball into a walled-off cell",
         true,
         R"(G . . . . . . . .
            . . . . . . B . .
            . . . . . B . B .
            . . . . . . B . .)",
         [](MotionRound&) { BallAt(0, 0)->SetSpecialBallType(SpecialBallType::Jump); },
         {0, 0},
         {6, 2},
         R"(. . . . . . . . .
            . . . . . . B . .
            . . . . . B G B .
            . . . . . . B . .)",
         0.6,
         {}},
        {"swap of two balls",
         false,
         R"(R . . . . . . . B
            . . . . . . . . .)",
         [](MotionRound& r) {
             Bar().SetTempPropCount({0, 1, 0});
             r.TapProp("ChangeProp");
         },
         {0, 0},
         {8, 0},
         R"(B . . . . . . . R
            . . . . . . . . .)",
         5.0 / 9,
         {}},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        MotionRound round;
        if (m.specialMode)
            round.StartSpecialMode();
        else
            round.Start();
        SetBoard(m.before);
        m.arm(round);
        round.CountEnds();
        Ball* moving = BallAt(m.from.first, m.from.second);
        Ball* partner = BallAt(m.to.first, m.to.second);  // the swap's other ball, or none

        TapCell(round.game, m.from.first, m.from.second);
        TapCell(round.game, m.to.first, m.to.second);
        ASSERT_TRUE(BallManager::Instance()->IsAnimating());
        EXPECT_TRUE(BoardIs(m.after)) << "the board knows the outcome from the start";
        round.TapsDuringTheMotion(m.to, {4, 5});  // the board says the moving ball is there already
        const int frames = 1 + 2 + round.RunToEnd(moving, m.goesRound);  // the starting tap's frame and the two taps'

        EXPECT_NEAR(frames, m.seconds * 60, 2);
        EXPECT_EQ(round.ends, 1);
        EXPECT_TRUE(BoardIs(m.after)) << "the taps during the motion changed nothing";
        EXPECT_EQ(BallAt(m.to.first, m.to.second), moving);
        EXPECT_EQ(BallAt(m.from.first, m.from.second), partner);
        EXPECT_TRUE(EveryBallSitsOnItsCell());
        EXPECT_FLOAT_EQ(moving->node()->localScale().x, 1) << "neither the selection pulse nor the hop's swell is left";
        EXPECT_TRUE(RoundInvariantsHold());

        round.game.Advance(1);
        EXPECT_EQ(round.ends, 1);
        EXPECT_TRUE(EveryBallSitsOnItsCell());
    }
}

TEST(BallMotion, TheUndoGlideTakesTheBallBackToItsCellAndTellsItsEndOnce) {
    MotionRound round;
    round.Start();
    const char* before = R"(R . . . . . . . .
                            . . . . . . . . B)";
    SetBoard(before);
    Ball* moved = BallAt(0, 0);
    round.Move(0, 0, 3, 3);  // the walk and the drop after it, with the round's own ending
    ASSERT_EQ(BallsOnBoard(), 4);
    round.CountEnds();

    round.TapProp("RepealProp");
    ASSERT_TRUE(BallManager::Instance()->IsAnimating());
    EXPECT_TRUE(BoardIs(before)) << "the board knows the outcome from the start";
    round.TapsDuringTheMotion({0, 0}, {5, 5});
    const int frames = 1 + 2 + round.RunToEnd();

    EXPECT_NEAR(frames, 0.6 * 60, 2);
    EXPECT_EQ(round.ends, 1);
    EXPECT_TRUE(BoardIs(before));
    EXPECT_EQ(BallAt(0, 0), moved);
    EXPECT_TRUE(EveryBallSitsOnItsCell());
    EXPECT_TRUE(RoundInvariantsHold());
    round.game.Advance(1);
    EXPECT_EQ(round.ends, 1);
}

TEST(BallMotion, TheDropLandsEachPreviewBallOnItsCellAndTellsItsEndOnce) {
    MotionRound round;
    round.Start();
    // A crowded board without lines: the walk scores nothing, so the drop follows it.
    std::vector<CellXY> free;
    for (int x = 0; x < 9; ++x) free.push_back({x, 4});
    SetBoard(LinelessBoard(9, free));
    TapCell(round.game, 4, 3);
    TapCell(round.game, 4, 4);
    ASSERT_TRUE(WaitFor(round.game, "State_GameAddObstacle"));
    BallManager& balls = *BallManager::Instance();
    GridManager& board = *GridManager::Instance();
    ASSERT_TRUE(balls.IsAnimating());
    // The drop tells its end through its own slot, not the move's.
    balls.SetRemoveBallByAdd(GameEvent<>([&round] { ++round.ends; }));
    const std::vector<Ball*> dropping = balls.randomBallList;
    const std::vector<Grid*> cells = board.randomGridList();
    ASSERT_EQ(dropping.size(), 2u);
    ASSERT_EQ(cells.size(), 2u);
    const std::string picture = Picture();

    TapCell(round.game, 0, 0);  // a second motion asked for while the drop runs
    TapCell(round.game, board.NoOccupyGridList().front()->x, board.NoOccupyGridList().front()->y);
    EXPECT_NEAR(2 + round.RunToEnd(), 0.6 * 60, 2);  // the two taps, then the rest of its 0.6 s
    EXPECT_EQ(round.ends, 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(board.BallByGrid().Get(cells[i]), dropping[i]);
        EXPECT_LT(DistanceToCell(dropping[i], cells[i]), 0.01f);
    }
    EXPECT_EQ(Picture(), picture) << "the board knew the drop from its start, and the taps changed nothing";
    EXPECT_TRUE(EveryBallSitsOnItsCell());
    EXPECT_TRUE(RoundInvariantsHold());
    round.game.Advance(1);
    EXPECT_EQ(round.ends, 1);
}
