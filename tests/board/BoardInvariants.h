#pragma once
// The board's bookkeeping between turns, as one check any test can run after driving the
// board:
//   EXPECT_TRUE(BoardInvariantsHold(*GridManager::Instance()));
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/Grid.h"
#include "board/GridManager.h"

inline std::string CellName(const Grid* cell) {
    return cell ? "(" + std::to_string(cell->x) + ", " + std::to_string(cell->y) + ")" : "(null)";
}

inline ::testing::AssertionResult BoardInvariantsHold(const GridManager& board) {
    auto count = [](const std::vector<Grid*>& list, const Grid* cell) {
        return std::count(list.begin(), list.end(), cell);
    };
    std::set<const Grid*> onBoard(board.UseGridList().begin(), board.UseGridList().end());
    for (const Grid* cell : board.UseGridList()) {
        const auto free = count(board.NoOccupyGridList(), cell);
        const auto taken = count(board.OccupyGridList(), cell);
        if (free + taken != 1)
            return ::testing::AssertionFailure()
                   << "cell " << CellName(cell) << " is " << free << "x free and " << taken << "x occupied";
        if (free == 1 && board.BallByGrid().Get(cell))
            return ::testing::AssertionFailure() << "free cell " << CellName(cell) << " holds a ball";
        if (taken == 1 && !board.BallByGrid().Get(cell) && count(board.randomGridList(), cell) == 0)
            return ::testing::AssertionFailure()
                   << "occupied cell " << CellName(cell) << " holds no ball and is not reserved for a drop";
        if (board.GetGridArray(cell->x, cell->y) != cell)
            return ::testing::AssertionFailure() << "cell " << CellName(cell) << " is not at its place in GridArray";
    }
    for (const auto* list : {&board.NoOccupyGridList(), &board.OccupyGridList()})
        for (const Grid* cell : *list)
            if (!onBoard.count(cell))
                return ::testing::AssertionFailure() << "a listed cell " << CellName(cell) << " is not on the board";
    std::set<const Grid*> reserved;
    for (const Grid* cell : board.randomGridList()) {
        if (!onBoard.count(cell))
            return ::testing::AssertionFailure() << "a drop cell " << CellName(cell) << " is not on the board";
        if (!reserved.insert(cell).second)
            return ::testing::AssertionFailure() << "the drop lists cell " << CellName(cell) << " twice";
    }
    std::set<const Ball*> seen;
    for (const auto& [cell, ball] : board.BallByGrid()) {
        if (!ball) continue;
        if (!onBoard.count(cell))
            return ::testing::AssertionFailure() << "a pooled cell " << CellName(cell) << " still holds a ball";
        if (!seen.insert(ball).second)
            return ::testing::AssertionFailure() << "one ball stands on two cells, one of them " << CellName(cell);
    }
    return ::testing::AssertionSuccess();
}
