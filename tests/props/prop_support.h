#pragma once
// A Classic 9×9 round with the prop bar under the player's finger: tap a prop button, tap
// cells, read the prop hint, the gold and the counts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "props/PropManager.h"

namespace prop_support {

using namespace round_support;

inline PropManager& Bar() { return *PropManager::Instance(); }
inline Ball* BallAt(int x, int y) {
    GridManager& board = *GridManager::Instance();
    return board.BallByGrid().Get(board.GetGridArray(x, y));
}
// A picture of part of the board as Picture() draws the whole board.
inline std::string AsPicture(const std::string& picture) {
    const auto marks = BoardPicture::Marks(BoardPicture::Rows(picture));
    const int n = GameDefine::mapRowCount;
    return BoardPicture::Draw(n, n, [&marks](int x, int y) {
        for (const BoardPicture::Mark& mark : marks)
            if (mark.x == x && mark.y == y) return mark.letter;
        return BoardPicture::kEmpty;
    });
}
inline int ColourAt(TestGame& game, int x, int y) { return game.Dump()["board"]["colour"][y][x]; }

// The ball on (x, y) goes to the pool and comes out again onto the same cell, in its colour:
// the same object, but another ball for anyone who held on to the old one.
inline void HandOutAgain(int x, int y) {
    GridManager& board = *GridManager::Instance();
    BallManager& balls = *BallManager::Instance();
    Grid* cell = board.GetGridArray(x, y);
    Ball* ball = board.BallByGrid().Get(cell);
    ASSERT_NE(ball, nullptr);
    const int colour = ball->BallType;
    const uint32_t generation = ball->Generation();
    board.RemoveOneBall(cell);
    // The pool hands out its oldest balls first; those go straight back.
    std::vector<Ball*> others;
    Ball* again = nullptr;
    while ((again = balls.CreateOneBall()) != ball) others.push_back(again);
    for (Ball* other : others) board.ballOps.toPool(other);
    ASSERT_NE(again->Generation(), generation);
    ASSERT_TRUE(PutOnBoard(again, cell, colour));
}

// One round and the finger that plays it; PropRound is the same as a test fixture.
struct PropPlay {
    void Start() {
        StartMode(game, "Classic9x9Btn");
        ASSERT_NE(PropManager::Instance(), nullptr) << "the in-game display carries no prop bar";
        SetGold(20);
    }
    static void SetGold(int gold) { GameSave::Instance().SetGold(gold); }
    static int Gold() { return GameSave::Instance().Gold(); }
    void TapProp(const std::string& button) { game.Tap("UI_Game/BG/Prop/" + button); }
    std::string PropText() { return game.TextAt("UI_Game/BG/PropText"); }
    // Waits until the round is back with the player and checks the board's bookkeeping. The
    // undo glide runs while the round waits for the player, so its end is waited for too.
    void Settle() {
        for (int frame = 0; frame < 600 && BallManager::Instance()->IsAnimating(); ++frame) game.Frames(1);
        EXPECT_TRUE(WaitFor(game, "State_GameMoveBall")) << "the round is in " << State(game);
        EXPECT_FALSE(BallManager::Instance()->IsAnimating());
        EXPECT_TRUE(RoundInvariantsHold());
    }
    // A path move, then the round's turn to its end.
    void Move(int fx, int fy, int tx, int ty) {
        TapCell(game, fx, fy);
        TapCell(game, tx, ty);
        Settle();
    }
    // Some free cell of the board (drops land at random).
    static std::pair<int, int> FreeCell() {
        const Grid* cell = GridManager::Instance()->NoOccupyGridList().front();
        return {cell->x, cell->y};
    }
    TestGame game;
};

class PropRound : public ::testing::Test, public PropPlay {
protected:
    void SetUp() override { Start(); }
};

}  // namespace prop_support
