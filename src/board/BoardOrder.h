#pragma once
#include <vector>

class Ball;
class Grid;
class GridManager;

// Board order: row by row from the top, each row from the left. The round's draws pick from
// cells and balls in this order rather than in the order the board's lists keep them, which
// follows the round's history: a continued round, whose lists were built afresh, then draws
// what the round would have drawn.
bool BeforeInBoardOrder(const Grid& a, const Grid& b);

// Sorts cells into board order.
void SortInBoardOrder(std::vector<Grid*>& cells);

// Sorts balls by their cells into board order, keeping the order of balls on the same cell; a
// ball off the board goes after every ball on it.
void SortInBoardOrder(std::vector<Ball*>& balls, const GridManager& board);
