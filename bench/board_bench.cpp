// The board's hot paths: a path search on a crowded board and the line check after a drop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardBalls.h"
#include "board/BoardComponents.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Routing.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

// A crowded 9 × 9 board with a winding corridor: '#' balls, '.' free, S the ball, E the target.
const char* kCrowded[] = {
    "S . . . . . . . #", "# # # # # # # . #", "# . . . . . # . #", "# . # # # . # . #", "# . # E # . # . #",
    "# . # . # . # . #", "# . # . . . # . #", "# . # # # # # . #", "# . . . . . . . #"};

void BM_RouteThroughACrowdedBoard(benchmark::State& state) {
    std::vector<std::unique_ptr<RoutingObject>> nodes;
    RoutingMap map(9, std::vector<RoutingObject*>(9));
    RoutingObject *start = nullptr, *end = nullptr;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            auto node = std::make_unique<RoutingObject>();
            node->x = x, node->y = y;
            const char c = kCrowded[y][2 * x];
            node->isCanMove = c == '.' || c == 'E';
            if (c == 'S') start = node.get();
            if (c == 'E') end = node.get();
            map[x][y] = node.get();
            nodes.push_back(std::move(node));
        }
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        bool found = Routing::Instance().IsRouting(start, end, map);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RouteThroughACrowdedBoard);

// Stand-in balls: the colour is the pointer's value, so no ball objects are needed.
int Colour(const Ball* b) { return static_cast<int>(reinterpret_cast<intptr_t>(b)) - 1; }
SpecialBallType Kind(const Ball*) { return SpecialBallType::Normal; }

void BM_LineCheckAfterADrop(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Resources::SetRoots({LINEUP_ASSET_DIR});
    RegisterBoardComponents();
    engine::Scene scene;
    engine::Node* node = scene.root()->CreateChild("Board");
    auto* board = node->AddComponent<GridManager>();
    GameDefine::Init(GameModel::Classic9x9);
    board->Init();
    board->CreatMap();
    BoardBallOps saved = BoardBalls();
    BoardBalls().colour = Colour;
    BoardBalls().kind = Kind;
    // Half the board filled in a pattern without lines, then a drop of three balls.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if ((x + y) % 2 == 0)
                board->BallByGrid[board->GetGridArray(x, y)] = reinterpret_cast<Ball*>(intptr_t{1 + (x + 2 * y) % 4});
    const int drop[3][2] = {{4, 4}, {1, 7}, {6, 2}};
    for (auto _ : state) {
        for (auto& cell : drop) board->RemoveBall(cell[0], cell[1], Colour(board->BallByGrid.Get(board->GetGridArray(cell[0], cell[1]))));
        benchmark::DoNotOptimize(board->removeGridList.size());
        board->removeGridList.clear();
    }
    BoardBalls() = saved;
}
BENCHMARK(BM_LineCheckAfterADrop);

}  // namespace
