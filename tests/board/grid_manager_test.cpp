// The board model: building and pooling cells, lookups, drop reservations, the move map.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "board/FitNode.h"
#include "board/Round.h"
#include "board/ScaleTween.h"
#include "engine/Widgets.h"

namespace board_test {
namespace {

using BoardModel = BoardTest;

int CellObjects(engine::Node* board) {
    int count = 0;
    for (size_t i = 0; i < board->childCount(); ++i)
        if (board->child(i)->GetComponent<Grid>()) ++count;
    return count - 1;  // without the template
}

TEST_F(BoardModel, ASevenBoardThenANineBoardReusesThePooledCells) {
    NewRound(GameModel::Classic7x7);
    EXPECT_EQ(board().NoOccupyGridList().size(), 49u);
    EXPECT_TRUE(board().OccupyGridList().empty());
    EXPECT_EQ(CellObjects(boardNode()), 49);
    Grid* cell = Cell(3, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->node()->name(), "3 , 5");
    EXPECT_EQ(cell->x, 3);
    EXPECT_EQ(cell->y, 5);
    EXPECT_FALSE(board().grid->node()->activeSelf()) << "the template hides once the board is built";

    std::set<Grid*> sevenCells(board().UseGridList().begin(), board().UseGridList().end());
    NewRound(GameModel::Classic9x9);
    EXPECT_EQ(CellObjects(boardNode()), 81) << "32 new cells, 49 from the pool";
    int reused = 0;
    for (Grid* c : board().UseGridList()) reused += sevenCells.count(c) ? 1 : 0;
    EXPECT_EQ(reused, 49);
    EXPECT_EQ(board().NoOccupyGridList().size(), 81u);
    EXPECT_EQ(board().BallByGrid().size(), 81u);
    EXPECT_TRUE(BoardInvariantsHold(board()));

    // Back to 7 × 7: the pool holds 32 hidden cells, and the layout still puts every cell in its place.
    NewRound(GameModel::Classic7x7);
    EXPECT_EQ(board().DiscardGridList().size(), 32u);
    for (Grid* c : board().DiscardGridList()) EXPECT_FALSE(c->node()->activeSelf());
    NewRound(GameModel::Classic9x9);
    const float cellSize = Cell(1, 0)->node()->localPosition().x - Cell(0, 0)->node()->localPosition().x;
    EXPECT_FLOAT_EQ(cellSize, 81);
    for (Grid* c : board().UseGridList()) {
        const auto p = c->node()->localPosition();
        EXPECT_FLOAT_EQ(p.x, -4 * 81.0f + c->x * 81.0f) << CellName(c);
        EXPECT_FLOAT_EQ(p.y, 4 * 81.0f - c->y * 81.0f) << CellName(c);
    }
}

TEST_F(BoardModel, CornersAreMirroredAndTheRestIsACheckerboard) {
    NewRound(GameModel::Classic9x9);
    NewRound(GameModel::Classic7x7);  // pooled cells: corners must come back as corners
    struct Corner {
        int x, y;
        engine::Vec3 scale;
    };
    for (const Corner& c :
         {Corner{0, 0, {-1, 1, 1}}, Corner{6, 0, {1, 1, 1}}, Corner{0, 6, {-1, -1, 1}}, Corner{6, 6, {1, -1, 1}}}) {
        Grid* cell = Cell(c.x, c.y);
        EXPECT_EQ(cell->node()->localScale(), c.scale) << CellName(cell);
        EXPECT_EQ(cell->node()->GetComponent<engine::Image>()->sprite(), "Sprites/chessboard01") << CellName(cell);
    }
    const std::string a = Cell(1, 0)->node()->GetComponent<engine::Image>()->sprite();
    const std::string b = Cell(2, 0)->node()->GetComponent<engine::Image>()->sprite();
    EXPECT_TRUE(a == "Sprites/chessboard02" || a == "Sprites/chessboard03") << a;
    EXPECT_NE(a, b) << "neighbours differ";
    EXPECT_EQ(Cell(0, 1)->node()->GetComponent<engine::Image>()->sprite(), a) << "rows of odd length alternate";
    EXPECT_EQ(Cell(1, 1)->node()->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(BoardModel, LookupsOffTheBoardAnswerNull) {
    NewRound(GameModel::Classic9x9);
    EXPECT_EQ(board().GetGridArray(-1, 0), nullptr);
    EXPECT_EQ(board().GetGridArray(9, 0), nullptr);
    EXPECT_EQ(board().GetGridArray(0, 9), nullptr);
    EXPECT_NE(board().GetGridArray(8, 8), nullptr);
    NewRound(GameModel::Classic7x7);
    EXPECT_EQ(board().GetGridArray(0, 7), nullptr);
    EXPECT_NE(board().GetGridArray(6, 6), nullptr);
}

TEST_F(BoardModel, ADropReservesDistinctFreeCellsThatTheMoveMapTreatsAsTaken) {
    Build(GameModel::Classic9x9, {"R . . . . . . . ."});
    Round::Instance().SetLevel(2);  // three balls a drop
    board().CreateMoveGrid();
    ASSERT_EQ(board().randomGridList().size(), 3u);
    std::set<Grid*> distinct(board().randomGridList().begin(), board().randomGridList().end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(board().NoOccupyGridList().size(), 81u - 4u);
    for (Grid* cell : board().randomGridList()) {
        EXPECT_NE(cell, Cell(0, 0));
        EXPECT_EQ(std::count(board().OccupyGridList().begin(), board().OccupyGridList().end(), cell), 1);
        EXPECT_EQ(board().BallByGrid().Get(cell), nullptr) << "no ball before the preview is committed";
    }
    EXPECT_TRUE(BoardInvariantsHold(board()));

    RoutingMap map = board().GetMoveMap();
    for (Grid* cell : board().randomGridList()) EXPECT_FALSE(map[cell->x][cell->y]->isCanMove) << CellName(cell);
    EXPECT_FALSE(map[0][0]->isCanMove);
    EXPECT_EQ(map[0][0], Cell(0, 0)) << "the path finder works on the board's own cells";
    int passable = 0;
    for (auto& column : map)
        for (auto* node : column) passable += node->isCanMove ? 1 : 0;
    EXPECT_EQ(passable, 77);

    // Committing the preview puts the balls on the reserved cells, in drop order.
    Ball* first = NewBall('Y');
    Ball* second = NewBall('B');
    board().AddObstacle(0, first);
    board().AddObstacle(1, second);
    EXPECT_EQ(board().BallByGrid().Get(board().randomGridList()[0]), first);
    EXPECT_EQ(board().GetGridByBall(second), board().randomGridList()[1]);
    EXPECT_EQ(board().lastMove().dropped().size(), 2u);
}

TEST_F(BoardModel, TakingABallOffFreesItsCellOnce) {
    Build(GameModel::Classic9x9, {". G . . . . . . ."});
    Ball* ball = BallAt(1, 0);
    board().RemoveOneBall(Cell(1, 0));
    EXPECT_TRUE(Pooled(ball));
    EXPECT_EQ(board().BallByGrid().Get(Cell(1, 0)), nullptr);
    board().RemoveOneBall(Cell(1, 0));  // a second release must not list the cell twice
    EXPECT_EQ(std::count(board().NoOccupyGridList().begin(), board().NoOccupyGridList().end(), Cell(1, 0)), 1);
    EXPECT_FALSE(board().IsHaveBall());
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

TEST_F(BoardModel, ANewRoundForgetsTheBallsOfTheLastOne) {
    Build(GameModel::Classic9x9, {"R G B . . . . . .", ". . . . . . . . Y"});
    board().selection().Pick(Cell(0, 0), BallAt(0, 0));
    board().lastMove().Record(engine::PooledRef<Ball>(BallAt(2, 0)), Cell(1, 0), Cell(2, 0));
    NewRound(GameModel::Classic9x9);
    EXPECT_EQ(board().NoOccupyGridList().size(), 81u);
    for (const auto& [cell, ball] : board().BallByGrid()) EXPECT_EQ(ball, nullptr) << CellName(cell);
    EXPECT_EQ(board().selection().cell(), nullptr);
    EXPECT_EQ(board().selection().ball(), nullptr);
    EXPECT_EQ(board().lastMove().from(), nullptr);
    EXPECT_FALSE(board().lastMove().ball());
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

TEST_F(BoardModel, ATappedCellReachesTheInputHandler) {
    NewRound(GameModel::Classic9x9);
    Grid* tapped = nullptr;
    engine::OwnerToken listening;
    board().cellClicked.Connect(listening, [&](Grid* cell) { tapped = cell; });
    Cell(4, 2)->node()->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(tapped, Cell(4, 2));
}

TEST_F(BoardModel, TheHaloGrowsAndFadesOnce) {
    NewRound(GameModel::Classic7x7);
    Grid* cell = Cell(2, 2);
    ASSERT_NE(cell->halo, nullptr);
    cell->OpenHalo();
    engine::Node* halo = cell->halo->node();
    EXPECT_TRUE(halo->activeSelf());
    EXPECT_EQ(halo->size(), cell->node()->size()) << "the halo covers the larger 7 × 7 cell";
    Advance(0.5f);
    EXPECT_FLOAT_EQ(halo->alpha(), cell->halo->alphaTo);
    EXPECT_EQ(halo->localScale(), cell->halo->to);
    EXPECT_FALSE(cell->halo->playing());
    ASSERT_NE(cell->Ban, nullptr);
    EXPECT_FALSE(cell->Ban->activeSelf());
}

TEST_F(BoardModel, CellsFitTheBoardNode) {
    NewRound(GameModel::Classic9x9);
    EXPECT_EQ(Cell(0, 0)->node()->size(), (engine::Vec2{81, 81}));
    NewRound(GameModel::Classic7x7);
    EXPECT_EQ(Cell(0, 0)->node()->size(), (engine::Vec2{104, 104}));

    auto* fit = boardNode()->GetComponent<FitNode>();
    ASSERT_NE(fit, nullptr);
    boardNode()->SetSize({1000, 1200});
    GameDefine::mapRowCount = 9;
    fit->TransformByResolvingPower();
    EXPECT_EQ(fit->ball_CellSize, (engine::Vec2{111, 111}));
    GameDefine::mapRowCount = 7;
    fit->TransformByResolvingPower();
    EXPECT_EQ(fit->ball_CellSize, (engine::Vec2{142, 142}));
}

TEST_F(BoardModel, CellsFitAPreviewStripThatIsRebuiltAndSkipOneThatIsGone) {
    NewRound(GameModel::Classic9x9);
    auto* fit = boardNode()->GetComponent<FitNode>();
    ASSERT_NE(fit, nullptr);
    engine::Node* balls = layer_->FindChild("Balls");
    ASSERT_NE(balls, nullptr);
    fit->TransformByResolvingPower();
    ASSERT_NE(fit->ballGrid.get(), nullptr);
    EXPECT_EQ(fit->ballGrid->cellSize, (engine::Vec2{81, 81}));

    // The ball layer goes: the board reads its strip as gone and still sizes its own cells.
    engine::Node::Destroy(balls);
    EXPECT_EQ(fit->ballGrid.get(), nullptr);
    EXPECT_EQ(fit->ball.get(), nullptr);
    Advance(0.25f);  // the frame's end frees the destroyed layer
    NewRound(GameModel::Classic7x7);
    EXPECT_EQ(Cell(0, 0)->node()->size(), (engine::Vec2{104, 104}));

    // A new ball layer is found and sized like the board.
    engine::Node* strip = layer_->CreateChild("Balls")->CreateChild("BallGrid");
    auto* layout = strip->AddComponent<engine::GridLayout>();
    fit->TransformByResolvingPower();
    EXPECT_EQ(fit->ballGrid.get(), layout);
    EXPECT_EQ(layout->cellSize, (engine::Vec2{104, 104}));
}

}  // namespace
}  // namespace board_test
