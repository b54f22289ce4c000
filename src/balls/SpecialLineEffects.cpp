// The effects a special ball sets off when a completed line takes it: lightning, bombs and
// destroy catch more balls; armour and devils keep their ball on the board.
#include <algorithm>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/SpecialBall.h"
#include "balls/SpecialEffects.h"
#include "balls/SpecialFx.h"
#include "board/BoardOrder.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"

namespace SpecialEffects {
namespace {

bool Listed(const std::vector<Grid*>& cells, const Grid* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void Unlist(GridManager& board, Grid* cell) {
    auto& list = board.removeGridList;
    list.erase(std::remove(list.begin(), list.end(), cell), list.end());
}

bool Matches(const Ball* ball, int colour) {
    return ball && (ball->BallType == colour || ball->SpecialBallType == SpecialBallType::Colours);
}

}  // namespace

void AddRemoveSpecialBall(GridManager& board, bool bNeedSpecialEffect) {
    // Cells caught on the way are not visited: the effects of caught balls do not chain.
    const std::vector<Grid*> marked = board.removeGridList;
    for (Grid* cell : marked) {
        Ball* ball = board.BallByGrid().Get(cell);
        if (!ball || ball->SpecialBallType == SpecialBallType::Normal) continue;
        const SpecialBallType kind = ball->SpecialBallType;
        engine::Log::Info("special ball in a line: " + SpecialBall::KindName(kind) + " at " + std::to_string(cell->x) +
                          ", " + std::to_string(cell->y));
        SpecialBall::Instance().SetSpecialBallsTypeDic(kind);
        if (!bNeedSpecialEffect) continue;
        switch (kind) {
            case SpecialBallType::Lightning:
                RemoveBallByLightning(board, ball->BallType);
                SpecialFx::PlaySound("lighting_ball");
                SpecialFx::PlayLightning(cell);
                break;
            case SpecialBallType::Bomb:
                RemoveBallByBomb(board, ball->BombType, cell->x, cell->y);
                SpecialFx::PlaySound("bomb_ball");
                break;
            case SpecialBallType::Destroy:
                RemoveBallByDestroy(board, ball->BallType);
                ball->ChangeEffobj();
                SpecialFx::PlaySound("destroy_ball");
                board.m_bIsHaveHuimie = true;
                break;
            case SpecialBallType::Armour:
                RemoveBallByArmour(board, cell, ball);
                break;
            case SpecialBallType::Armour_1:
                RemoveBallByArmour_1(board, cell, ball);
                break;
            case SpecialBallType::Devil:
                RemoveBallByDevil(board, cell, ball);
                break;
            case SpecialBallType::Devil_1:
                RemoveBallByDevil_1(board, cell, ball);
                break;
            default:
                break;
        }
    }
}

void AddCaughtCells(GridManager& board, const std::vector<Grid*>& cells) {
    for (Grid* cell : cells) {
        if (!cell || Listed(board.removeGridList, cell)) continue;
        board.removeGridList.push_back(cell);
        if (const Ball* ball = board.BallByGrid().Get(cell); ball && ball->SpecialBallType != SpecialBallType::Normal)
            SpecialBall::Instance().SetSpecialBallsTypeDic(ball->SpecialBallType);
    }
}

std::vector<Grid*> LightingPlusBall(GridManager& board, int x, int y, int ballType) {
    std::vector<Grid*> found;
    auto take = [&](Grid* cell) {
        if (Listed(board.removeGridList, cell)) return;
        AddCaughtCells(board, {cell});
        found.push_back(cell);
    };
    if (Grid* centre = board.GetGridArray(x, y)) take(centre);
    // Along the row both ways, then along the column, through balls of the colour.
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        for (int cx = x + dx, cy = y + dy;; cx += dx, cy += dy) {
            Grid* cell = board.GetGridArray(cx, cy);
            if (!cell || !Matches(board.BallByGrid().Get(cell), ballType)) break;
            take(cell);
        }
    }
    return found;
}

void RemoveBallByLightning(GridManager& board, int ballType) {
    const std::vector<Grid*> start = board.removeGridList;
    std::vector<Grid*> reached;
    for (const Grid* cell : start) {
        std::vector<Grid*> more = LightingPlusBall(board, cell->x, cell->y, ballType);
        reached.insert(reached.end(), more.begin(), more.end());
    }
    // By index: what one step reaches is walked from in turn, so the whole snake goes.
    for (size_t i = 0; i < reached.size(); ++i) {
        std::vector<Grid*> more = LightingPlusBall(board, reached[i]->x, reached[i]->y, ballType);
        reached.insert(reached.end(), more.begin(), more.end());
    }
    board.typeCount = 1;
}

void RemoveBallByBomb(GridManager& board, int bombType, int x, int y) {
    engine::Log::Info("bomb goes off, variant " + std::to_string(bombType));
    SpecialFx::PlayBombEffects(board, bombType, x, y);
    const int n = GameDefine::mapRowCount;
    std::vector<Grid*> cells;
    auto withBall = [&](int cx, int cy) {
        Grid* cell = board.GetGridArray(cx, cy);
        if (cell && board.BallByGrid().Get(cell)) cells.push_back(cell);
    };
    if (bombType == 0) {
        for (int cx = n - 1; cx >= 0; --cx) withBall(cx, y);
    } else if (bombType == 1) {
        for (int cy = n - 1; cy >= 0; --cy) withBall(x, cy);
    } else {
        for (Grid* cell : BlockAround(board, x, y))
            if (board.BallByGrid().Get(cell)) cells.push_back(cell);
    }
    AddCaughtCells(board, cells);
}

void RemoveBallByDestroy(GridManager& board, int ballType) {
    std::vector<Grid*> cells;
    const int n = GameDefine::mapRowCount;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (Grid* cell = board.GetGridArray(x, y); cell && Matches(board.BallByGrid().Get(cell), ballType))
                cells.push_back(cell);
    AddCaughtCells(board, cells);
}

void RemoveBallByArmour(GridManager& board, Grid* cell, Ball* ball) {
    Unlist(board, cell);
    ball->SetSpecialBallType(SpecialBallType::Armour_1);
    SpecialFx::PlaySound("armour_ball");
    SpecialFx::Bounce(ball);
}

void RemoveBallByArmour_1(GridManager& board, Grid* cell, Ball* ball) {
    Unlist(board, cell);
    ball->SetSpecialBallType(SpecialBallType::Normal);
    SpecialFx::PlaySound("armour_ball");
    SpecialFx::Bounce(ball);
}

void RemoveBallByDevil(GridManager& board, Grid* cell, Ball* ball) {
    std::vector<Ball*> plain =
        BallManager::Instance() ? BallManager::Instance()->GetNormalBallList() : std::vector<Ball*>{};
    std::erase_if(plain, [&](Ball* other) {
        const Grid* at = board.GetGridByBall(other);
        return !at || Listed(board.removeGridList, at);
    });
    Unlist(board, cell);
    // The devil itself stays, plain again; its step of birth stays as it was.
    ball->SpecialBallType = SpecialBallType::Normal;
    ball->SpecialBallDisplay();
    if (plain.empty()) plain.push_back(ball);
    // Drawn in board order, so a continued round curses the ball the round would have cursed.
    SortInBoardOrder(plain, board);
    Ball* cursed = plain[static_cast<size_t>(RoundDraws::Range(0, static_cast<int>(plain.size())))];
    cursed->SetSpecialBallType(SpecialBallType::Devil_1);
    SpecialFx::FlyDevilTo(ball, cursed);
    SpecialFx::PlaySound("devil_ball");
}

void RemoveBallByDevil_1(GridManager& board, Grid* cell, Ball* ball) {
    Unlist(board, cell);
    ball->SetSpecialBallType(SpecialBallType::Normal);
    SpecialFx::Bounce(ball);
}

std::vector<Grid*> BlockAround(const GridManager& board, int x, int y) {
    std::vector<Grid*> cells;
    for (int cx = x - 1; cx <= x + 1; ++cx)
        for (int cy = y - 1; cy <= y + 1; ++cy)
            if (Grid* cell = board.GetGridArray(cx, cy)) cells.push_back(cell);
    return cells;
}

}  // namespace SpecialEffects
