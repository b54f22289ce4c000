/*
 * Sorts cells and balls by row, then by column, so that the result depends on positions alone.
 */
#include "board/BoardOrder.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "board/Grid.h"
#include "board/GridManager.h"

bool BeforeInBoardOrder(const Grid& a, const Grid& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

void SortInBoardOrder(std::vector<Grid*>& cells) {
    std::sort(cells.begin(), cells.end(), [](const Grid* a, const Grid* b) { return BeforeInBoardOrder(*a, *b); });
}

void SortInBoardOrder(std::vector<Ball*>& balls, const GridManager& board) {
    // Each ball's place once, as the board finds a ball's cell by walking its cells.
    std::vector<std::pair<long, Ball*>> placed;
    placed.reserve(balls.size());
    for (Ball* ball : balls) {
        const Grid* at = board.GetGridByBall(ball);
        // The row outweighs any column: x 3, y 2 gives 200003, after x 8, y 1 with 100008.
        placed.emplace_back(at ? long{at->y} * 100000 + at->x : LONG_MAX, ball);
    }
    // Comparing keys alone leaves balls without a cell, which share LONG_MAX, in their incoming
    // order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < balls.size(); ++i) balls[i] = placed[i].second;
}
