// The board's hot paths: a path search on a crowded board and the line check after a drop.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "balls/Ball.h"
#include "board/BoardBalls.h"
#include "board/BoardPicture.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Routing.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

// A crowded 9 × 9 board with a winding corridor: '#' balls, '.' free, S the ball, E the target.
const char* kCrowded[] = {"S . . . . . . . #", "# # # # # # # . #", "# . . . . . # . #",
                          "# . # # # . # . #", "# . # E # . # . #", "# . # . # . # . #",
                          "# . # . . . # . #", "# . # # # # # . #", "# . . . . . . . #"};

void BM_RouteThroughACrowdedBoard(benchmark::State& state) {
    std::vector<std::unique_ptr<RoutingObject>> nodes;
    RoutingMap map(9, std::vector<RoutingObject*>(9));
    RoutingObject *start = nullptr, *end = nullptr;
    const std::vector<std::string> rows =
        BoardPicture::Rows(std::vector<std::string>(std::begin(kCrowded), std::end(kCrowded)));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            auto node = std::make_unique<RoutingObject>();
            node->x = x, node->y = y;
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            node->isCanMove = c == BoardPicture::kEmpty || c == 'E';
            if (c == 'S') start = node.get();
            if (c == 'E') end = node.get();
            map[static_cast<size_t>(x)][static_cast<size_t>(y)] = node.get();
            nodes.push_back(std::move(node));
        }
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        bool found = Routing::Instance().IsRouting(start, end, map);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RouteThroughACrowdedBoard);

// Half the board filled without a line, in the letters of every board picture.
const char* kHalfFull[] = {"Y . G . Y . G . Y", ". R . B . R . B .", "Y . G . Y . G . Y",
                           ". R . B . R . B .", "Y . G . Y . G . Y", ". R . B . R . B .",
                           "Y . G . Y . G . Y", ". R . B . R . B .", "Y . G . Y . G . Y"};

void BM_LineCheckAfterADrop(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Resources::SetRoots({LINEUP_ASSET_DIR});
    RegisterBoardComponents();
    engine::Scene scene;
    engine::Node* node = scene.root()->CreateChild("Board");
    auto* board = node->AddComponent<GridManager>();
    engine::Node* balls = scene.root()->CreateChild("Balls");
    GameDefine::Init(GameModel::Classic9x9);
    board->Init();
    board->CreateMap();
    const std::vector<std::string> rows =
        BoardPicture::Rows(std::vector<std::string>(std::begin(kHalfFull), std::end(kHalfFull)));
    for (const BoardPicture::Mark& mark : BoardPicture::Marks(rows)) {
        Ball* ball = balls->CreateChild("Ball")->AddComponent<Ball>();
        ball->BallType = BoardPicture::ColourOf(mark.letter);
        board->PlaceBall(board->GetGridArray(mark.x, mark.y), ball);
    }
    // Then a drop of three balls, each checked for lines.
    const int drop[3][2] = {{4, 4}, {1, 7}, {6, 2}};
    for (auto _ : state) {
        for (auto& cell : drop) {
            const Ball* ball = board->BallByGrid().Get(board->GetGridArray(cell[0], cell[1]));
            board->MarkLinesThrough(cell[0], cell[1], ball ? ball->BallType : 0);
        }
        benchmark::DoNotOptimize(board->removeGridList.size());
        board->removeGridList.clear();
    }
}
BENCHMARK(BM_LineCheckAfterADrop);

}  // namespace
