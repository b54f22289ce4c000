#pragma once
// The special mode through the whole game: start it as the lobby does, put boards whose
// balls carry kinds ("R*" a red wildcard, see board/BoardPicture.h), read them back, and
// check that the live counts match the kinds on the board and in the preview.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "balls/SpecialBall.h"
#include "board/Round.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "ui/UI_Lobby.h"

namespace special_support {

using namespace round_support;

// Starts the special mode from the lobby: a new round, or the saved one with `load`.
inline void StartSpecial(TestGame& game, bool load = false, bool logIn = true) {
    if (logIn) game.AcceptAgreementAndLogIn();
    ASSERT_NE(UI_Lobby::Instance(), nullptr);
    GameDefine::Init(GameModel::Special);
    const bool saved = GameSave::Instance().SaveInit(GameModel::Special);
    if (!load || !saved) Round::Instance().ClearSavedRound();
    UI_Lobby::Instance()->onStartGame.Invoke(load && saved, GameModel::Special);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

// Puts one ball of a marked cell ("R", "R*", "B#") on the board; the kind is counted live
// when it is one the draw counts.
inline void PutMarked(Grid* cell, const std::string& token) {
    BallManager& balls = *BallManager::Instance();
    const int colour = BoardPicture::ColourOf(token[0]);
    ASSERT_GE(colour, 0) << "unknown ball letter in " << token;
    Ball* ball = balls.CreateOneBall();
    ASSERT_TRUE(PutOnBoard(ball, cell, colour));
    if (token.size() < 2) return;
    auto mark = BoardPicture::KindOfMark(token[1]);
    ASSERT_TRUE(mark.has_value()) << "unknown kind mark in " << token;
    ball->LoadGameSetBombBallType(mark->kind, mark->bombType);
    if (static_cast<int>(mark->kind) < static_cast<int>(SpecialBall::kKinds))
        SpecialBall::Instance().SetLiveCount(mark->kind, SpecialBall::Instance().LiveCount(mark->kind) + 1);
}

// Replaces the board with the picture's balls and makes the preview plain; the live counts
// then count the picture's kinds.
inline void SetSpecialBoard(const std::string& picture) {
    GridManager& board = *GridManager::Instance();
    for (Grid* cell : std::vector<Grid*>(board.OccupyGridList()))
        if (board.BallByGrid().Get(cell)) board.RemoveOneBall(cell);
    for (Ball* waiting : BallManager::Instance()->randomBallList) waiting->SetSpecialBallType(SpecialBallType::Normal);
    for (size_t k = 0; k < SpecialBall::kKinds; ++k)
        SpecialBall::Instance().SetLiveCount(static_cast<SpecialBallType>(k), 0);
    const auto rows = BoardPicture::Cells(picture);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == ".") continue;
            Grid* cell = board.GetGridArray(static_cast<int>(x), static_cast<int>(y));
            ASSERT_NE(cell, nullptr) << "no cell at " << x << ", " << y;
            PutMarked(cell, rows[y][x]);
        }
}

// The board with kind marks, cells apart by spaces (a plain ball or empty cell padded).
inline std::string SpecialPicture() {
    GridManager& board = *GridManager::Instance();
    const int n = GameDefine::mapRowCount;
    std::string text;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Ball* ball = board.BallByGrid().Get(board.GetGridArray(x, y));
            std::string cell = ball ? std::string(1, BoardPicture::LetterOf(ball->BallType)) +
                                          BoardPicture::MarkOf(ball->SpecialBallType, ball->BombType)
                                    : std::string(1, BoardPicture::kEmpty);
            text += cell + (x + 1 < n ? std::string(3 - cell.size(), ' ') : "");
        }
        text += '\n';
    }
    return text;
}

// The same picture with one space between cells, to compare with a written one.
inline std::string Compact(const std::string& picture) {
    std::string text;
    for (const auto& row : BoardPicture::Cells(picture)) {
        for (size_t x = 0; x < row.size(); ++x) text += row[x] + (x + 1 < row.size() ? " " : "");
        text += '\n';
    }
    return text;
}

// Kinds the draw counts, on the board and in the preview.
inline std::map<SpecialBallType, int> KindsInPlay() {
    std::map<SpecialBallType, int> kinds;
    GridManager& board = *GridManager::Instance();
    auto count = [&](const Ball* ball) {
        if (ball && static_cast<int>(ball->SpecialBallType) >= 0 &&
            static_cast<int>(ball->SpecialBallType) < static_cast<int>(SpecialBall::kKinds))
            kinds[ball->SpecialBallType] += 1;
    };
    for (const auto& [cell, ball] : board.BallByGrid()) count(ball);
    for (const Ball* waiting : BallManager::Instance()->randomBallList) count(waiting);
    return kinds;
}

inline ::testing::AssertionResult LiveCountsMatchTheBalls() {
    const std::map<SpecialBallType, int> inPlay = KindsInPlay();
    for (size_t k = 0; k < SpecialBall::kKinds; ++k) {
        const auto kind = static_cast<SpecialBallType>(k);
        const int expected = inPlay.count(kind) ? inPlay.at(kind) : 0;
        if (SpecialBall::Instance().LiveCount(kind) != expected)
            return ::testing::AssertionFailure()
                   << SpecialBall::KindName(kind) << " counted " << SpecialBall::Instance().LiveCount(kind) << " live, "
                   << expected << " in play";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace special_support
