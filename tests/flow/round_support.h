#pragma once
// Plays a round through the whole game: start a mode, put a board from a text picture,
// tap cells as a finger would, wait for the round to come back to the player.
//   R R R R . . . . .      one row per line, top row first (see board/BoardPicture.h)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameControl.h"
#include "balls/Ball.h"
#include "balls/BallInvariants.h"
#include "balls/BallManager.h"
#include "board/BoardInvariants.h"
#include "board/BoardPicture.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "support/TestGame.h"

namespace round_support {

inline std::string State(TestGame& game) {
    auto state = game.Dump()["state"];
    return state.is_string() ? state.get<std::string>() : std::string();
}

// Advances until the round waits for the player again (or the time runs out).
// The player's turn counts only once taps are open again.
inline bool WaitFor(TestGame& game, const std::string& state, double seconds = 6) {
    auto reached = [&] {
        if (State(game) != state) return false;
        auto* balls = BallManager::Instance();
        return state != "State_GameMoveBall" || (balls && balls->isClick);
    };
    for (int frame = 0; frame < seconds * 60; ++frame) {
        if (reached()) return true;
        game.Frames(1);
    }
    return reached();
}

inline void StartMode(TestGame& game, const std::string& button) {
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/" + button);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

inline void TapCell(TestGame& game, int x, int y) {
    std::string error;
    EXPECT_TRUE(GameControl::TapCell(game.app().scene(), x, y, error)) << error;
}

// Shows a ball of the colour on the cell and puts it there on the board.
inline bool PutOnBoard(Ball* ball, Grid* cell, int colour) {
    BallManager& balls = *BallManager::Instance();
    ball->node()->SetActive(true);
    ball->node()->SetParent(balls.node());
    ball->node()->SetWorldPosition(cell->node()->WorldPosition());
    ball->SetBallColorType(colour);
    ball->onBoard = true;
    return GridManager::Instance()->PlaceBall(cell, ball);
}

// Replaces every ball on the board with the picture's.
inline void SetBoard(const std::string& picture) {
    GridManager& board = *GridManager::Instance();
    BallManager& balls = *BallManager::Instance();
    for (Grid* cell : std::vector<Grid*>(board.OccupyGridList()))
        if (board.BallByGrid().Get(cell)) board.RemoveOneBall(cell);
    for (const BoardPicture::Mark& mark : BoardPicture::Marks(BoardPicture::Rows(picture))) {
        const int colour = BoardPicture::ColourOf(mark.letter);
        Grid* cell = board.GetGridArray(mark.x, mark.y);
        EXPECT_GE(colour, 0) << "unknown ball letter " << mark.letter;
        EXPECT_NE(cell, nullptr) << "no cell at " << mark.x << ", " << mark.y;
        if (colour < 0 || !cell) continue;
        EXPECT_TRUE(PutOnBoard(balls.CreateOneBall(), cell, colour));
    }
}

inline void SetPreview(const std::vector<int>& colours) {
    BallManager& balls = *BallManager::Instance();
    for (size_t i = 0; i < colours.size() && i < balls.randomBallList.size(); ++i)
        balls.randomBallList[i]->SetBallColorType(colours[i]);
}

// The board as a picture, the same shape SetBoard reads.
inline std::string Picture() {
    GridManager& board = *GridManager::Instance();
    const int n = GameDefine::mapRowCount;
    return BoardPicture::Draw(n, n, [&board](int x, int y) {
        const Ball* ball = board.BallByGrid().Get(board.GetGridArray(x, y));
        return ball ? BoardPicture::LetterOf(ball->BallType) : BoardPicture::kEmpty;
    });
}

inline int BallsOnBoard() {
    int count = 0;
    for (const auto& [cell, ball] : GridManager::Instance()->BallByGrid()) count += ball != nullptr;
    return count;
}

inline ::testing::AssertionResult RoundInvariantsHold() {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    if (!board || !balls) return ::testing::AssertionFailure() << "no board";
    if (auto lists = BoardInvariantsHold(*board); !lists) return lists;
    return BallInvariantsHold(*balls, *board);
}

// A full board without any line: colour (x + 2y) mod 4 never repeats along a row or a
// diagonal and alternates down a column. `free` cells are left empty.
inline std::string LinelessBoard(int n, const std::vector<std::pair<int, int>>& free) {
    std::string text;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool empty = std::find(free.begin(), free.end(), std::make_pair(x, y)) != free.end();
            text += empty ? BoardPicture::kEmpty : BoardPicture::LetterOf((x + 2 * y) % 4);
            text += ' ';
        }
        text += '\n';
    }
    return text;
}

}  // namespace round_support
