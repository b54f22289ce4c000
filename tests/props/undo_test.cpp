// Undo through the whole game: it takes back the last path move and the drop after it, for
// 5 gold, and refuses whenever the board has changed since that move.
#include <gtest/gtest.h>

#include <functional>

#include "balls/RoundValue.h"
#include "board/GameDefine.h"
#include "props/prop_support.h"

using namespace prop_support;

namespace {
constexpr const char* kRefused = "当前状态不能使用撤销道具";

std::vector<int> PreviewColours(TestGame& game) {
    std::vector<int> colours;
    const auto dump = game.Dump();  // kept: a range over a temporary's member dangles
    for (auto& ball : dump["preview"]) colours.push_back(ball["colour"]);
    return colours;
}
}  // namespace

TEST_F(PropRound, UndoAfterADropPutsTheBallBackAndTheDroppedBallsIntoThePreview) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({1, 2});
    Move(0, 0, 3, 3);
    ASSERT_EQ(BallsOnBoard(), 4);
    const std::vector<Grid*> dropped = GridManager::Instance()->lastMove().dropped();
    ASSERT_EQ(dropped.size(), 2u);

    TapProp("RepealProp");
    EXPECT_EQ(PropText(), "回退到上一步操作状态(消耗5个金币)");
    EXPECT_EQ(Gold(), 15);
    for (Grid* cell : dropped) EXPECT_EQ(GridManager::Instance()->BallByGrid().Get(cell), nullptr);
    EXPECT_EQ(PreviewColours(game), (std::vector<int>{1, 2}));
    TapCell(game, 3, 3);  // taps during the glide back are ignored
    TapCell(game, 5, 5);
    Settle();
    EXPECT_EQ(ColourAt(game, 0, 0), 3);
    EXPECT_EQ(BallAt(3, 3), nullptr);
    EXPECT_EQ(BallsOnBoard(), 2) << "no drop follows the undo";
    EXPECT_FALSE(Bar().isRepealProp);

    // The button rests three seconds; then a second undo finds nothing to take back.
    EXPECT_NE(game.TapError("UI_Game/BG/Prop/RepealProp"), "");
    game.Advance(3);
    TapProp("RepealProp");
    EXPECT_EQ(PropText(), kRefused);
    EXPECT_EQ(Gold(), 15);

    // The restored preview is what drops next.
    Move(0, 0, 4, 4);
    EXPECT_EQ(BallsOnBoard(), 4);
    EXPECT_TRUE(RoundInvariantsHold());
}

// Undo takes the whole round back to its value before the move: the board, the preview, the
// score and every counter (a fresh round has no combo for the drop to end). The round's draws
// go on: the drop that was taken back was drawn, and the next one is drawn after it.
TEST_F(PropRound, UndoGivesBackTheRoundsValueFromBeforeTheMove) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({1, 2});
    RoundState before = ReadRound();
    Move(0, 0, 3, 3);
    ASSERT_NE(ReadRound(), before);
    const RoundState::Draws drawn = *ReadRound().draws;
    TapProp("RepealProp");
    Settle();
    before.draws = drawn;
    EXPECT_EQ(ReadRound(), before);
}

// After a move and its drop, an action that changes the board outside a path move (or a
// move that scored) leaves nothing that undo could take back safely.
TEST(UndoRefused, WhenTheBoardChangedSinceTheRecordedMove) {
    struct Case {
        const char* what;
        const char* board;
        std::function<void(PropPlay&)> act;
    };
    const char* plain = R"(R . . . . . . . .
                           . . . . . . . . B
                           . . . . . . . . .
                           . . . . . . . . .
                           . . . . . . . . .
                           . . . . . . . . .
                           . . . . . . . . .
                           . . . . . . . . .
                           G . . . . . . . .)";
    const Case cases[] = {
        {"no move yet", plain, [](PropPlay&) {}},
        {"the move removed a line",
         R"(R R R R . . . . .
            . . . . . . . . .
            . . . . R . . . .
            . . . . . . . . B)",
         [](PropPlay& p) { p.Move(4, 2, 4, 0); }},
        {"the drop was skipped by freeze", plain,
         [](PropPlay& p) {
             Bar().SetTempPropCount({1});
             p.TapProp("FrostProp");
             p.Move(0, 0, 3, 3);
         }},
        {"the hammer struck another ball", plain,
         [](PropPlay& p) {
             p.Move(0, 0, 3, 3);
             p.TapProp("BallProp");
             TapCell(p.game, 8, 1);
             TapCell(p.game, 8, 1);
         }},
        {"move-anywhere moved another ball", plain,
         [](PropPlay& p) {
             p.Move(0, 0, 3, 3);
             p.TapProp("MoveProp");
             TapCell(p.game, 8, 1);
             const auto [x, y] = PropPlay::FreeCell();
             TapCell(p.game, x, y);
         }},
        {"two other balls were swapped", plain,
         [](PropPlay& p) {
             p.Move(0, 0, 3, 3);
             Bar().SetTempPropCount({0, 1});
             p.TapProp("ChangeProp");
             TapCell(p.game, 8, 1);
             TapCell(p.game, 0, 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropPlay round;
        round.Start();
        SetBoard(c.board);
        c.act(round);
        round.Settle();
        const std::string before = Picture();
        const auto preview = PreviewColours(round.game);
        PropPlay::SetGold(20);
        round.TapProp("RepealProp");
        EXPECT_EQ(round.PropText(), kRefused);
        EXPECT_EQ(PropPlay::Gold(), 20);
        round.game.Advance(1);
        EXPECT_EQ(Picture(), before);
        EXPECT_EQ(PreviewColours(round.game), preview);
        EXPECT_EQ(State(round.game), "State_GameMoveBall");
        EXPECT_TRUE(RoundInvariantsHold());
        // Refused, the button takes taps again at once.
        EXPECT_EQ(round.game.TapError("UI_Game/BG/Prop/RepealProp"), "");
    }
}

// The record holds the moved ball with its generation: while that ball stands where it
// stopped the move is taken back, but the same object handed out again by the pool is
// another ball, even on the very cell the moved one stopped on.
TEST(UndoRecord, TakesBackTheMovedBallButNotTheSameObjectHandedOutAgain) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool undone;
    };
    const Case cases[] = {
        {"the moved ball still stands where it stopped", [] {}, true},
        {"the moved ball went to the pool and came out again onto its cell", [] { HandOutAgain(3, 3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropPlay round;
        round.Start();
        SetBoard(R"(R . . . . . . . .
                    . . . . . . . . B)");
        round.Move(0, 0, 3, 3);
        c.meanwhile();
        EXPECT_TRUE(RoundInvariantsHold());
        const std::string before = Picture();
        round.TapProp("RepealProp");
        EXPECT_EQ(round.PropText() != kRefused, c.undone) << round.PropText();
        EXPECT_EQ(PropPlay::Gold(), c.undone ? 15 : 20);
        round.Settle();
        EXPECT_EQ(BallAt(0, 0) != nullptr, c.undone);
        if (!c.undone) {
            EXPECT_EQ(Picture(), before);
        }
    }
}

TEST_F(PropRound, UndoWithTooLittleGoldIsRefusedAndTakesNothingBack) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    Move(0, 0, 3, 3);
    const std::string before = Picture();
    SetGold(4);
    TapProp("RepealProp");
    EXPECT_EQ(PropText(), "金币不足5个");
    EXPECT_EQ(Gold(), 4);
    EXPECT_EQ(Picture(), before);
    // With the gold back the same move can still be taken back.
    SetGold(5);
    TapProp("RepealProp");
    EXPECT_EQ(Gold(), 0);
    Settle();
    EXPECT_EQ(ColourAt(game, 0, 0), 3);
}

// Undo from a board as a move and its drop leave it, the record written as a path move writes
// it: the dropped balls come off first, so a drop onto the cell the ball had left is no
// obstacle; a ball that did not drop there, or a moved ball no longer where it stopped, is.
TEST(UndoRecord, TakesTheDroppedBallsOffBeforeTheMovedBallGoesBack) {
    using Cell = std::pair<int, int>;
    struct Case {
        const char* what;
        const char* board;  // after the move from (0, 0) to (3, 3) and the drop
        std::vector<Cell> dropped;
        const char* after;  // nothing: refused, the board stays
    };
    const char* back = R"(R . . . . . . . .
                          . . . . . . . . B)";
    const Case cases[] = {
        {"the drop landed on the cell the ball left",
         R"(G . . . . . . . .
            . . . . . . . . B
            . . . . . . . . .
            . . . R . . . . .
            . . . . . . . . .
            . . . . . Y . . .)",
         {{0, 0}, {5, 5}},
         back},
        {"the drop landed elsewhere",
         R"(. . . . . . . . .
            . G . . . . . . B
            . . . . . . . . .
            . . . R . . . . .
            . . . . . . . . .
            . . . . . Y . . .)",
         {{1, 1}, {5, 5}},
         back},
        {"a ball that did not drop stands on the cell the ball left",
         R"(W . . . . . . . .
            . G . . . . . . B
            . . . . . . . . .
            . . . R . . . . .
            . . . . . . . . .
            . . . . . Y . . .)",
         {{1, 1}, {5, 5}},
         nullptr},
        {"the moved ball no longer stands where it stopped",
         R"(. . . . . . . . .
            . G . . . . . . B
            . . . . . . . . .
            . . . . R . . . .
            . . . . . . . . .
            . . . . . Y . . .)",
         {{1, 1}, {5, 5}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropPlay round;
        round.Start();
        SetBoard(c.board);
        GridManager& board = *GridManager::Instance();
        board.lastMove().Record(engine::PooledRef<Ball>(BallAt(3, 3) ? BallAt(3, 3) : BallAt(4, 3)),
                                board.GetGridArray(0, 0), board.GetGridArray(3, 3));
        board.lastMove().DropBegins();
        std::vector<int> droppedColours;
        for (auto [x, y] : c.dropped) {
            board.lastMove().Landed(board.GetGridArray(x, y));
            droppedColours.push_back(BallAt(x, y)->BallType);
        }
        const std::string before = Picture();
        const std::vector<int> preview = PreviewColours(round.game);

        round.TapProp("RepealProp");
        const std::string hint = round.PropText();
        round.Settle();
        if (c.after) {
            EXPECT_EQ(hint, "回退到上一步操作状态(消耗5个金币)");
            EXPECT_EQ(PropPlay::Gold(), 15);
            EXPECT_EQ(Picture(), AsPicture(c.after));
            EXPECT_EQ(PreviewColours(round.game), droppedColours);
        } else {
            EXPECT_EQ(hint, kRefused);
            EXPECT_EQ(PropPlay::Gold(), 20);
            EXPECT_EQ(Picture(), before);
            EXPECT_EQ(PreviewColours(round.game), preview);
        }
    }
}
