#include "props/UndoRecord.h"

#include <algorithm>
#include <string>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Log.h"
#include "persist/GameSave.h"
#include "ui/SoundManager.h"

namespace UndoRecord {
namespace {

bool Listed(const std::vector<Grid*>& list, const Grid* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// Whether the board still looks as the record left it: the moved ball on its end cell, the
// start cell free, a ball on every dropped cell and a preview place for each of them.
bool StillMatches(const GridManager& board, const BallManager& balls) {
    if (board.BallByGrid.Get(board.LastMoveEndGridPos) != board.LastMoveBall) return false;
    if (board.BallByGrid.Get(board.LastMoveGridPos) || Listed(board.OccupyGridList, board.LastMoveGridPos)) return false;
    if (balls.randomBallList.size() < board.LastAddObsGirdList.size()) return false;
    for (const Grid* dropped : board.LastAddObsGirdList)
        if (!dropped || !board.BallByGrid.Get(dropped) || dropped == board.LastMoveGridPos) return false;
    return true;
}

template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void Clear(GridManager& board) {
    board.LastMoveBall = nullptr;
    board.LastMoveGridPos = nullptr;
    board.LastMoveEndGridPos = nullptr;
    board.LastAddObsGirdList.clear();
}

bool IsUnDoProp() {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    if (!board || !balls) return false;
    if (!board->LastMoveGridPos || !board->LastMoveBall || board->LastAddObsGirdList.empty()) return false;
    if (balls->IsAnimating() || !StillMatches(*board, *balls)) {
        engine::Log::Warning("undo: the board has changed since the recorded move; nothing is taken back");
        Clear(*board);
        return false;
    }

    GameSave& save = GameSave::Instance();
    save.SetGold(save.Gold() - GameDefine::repealPropGold);
    if (auto* sound = SoundManager::Instance()) sound->PlayPropSound("prop_move_back");
    engine::Log::Info("撤回的下落球个数：" + std::to_string(board->LastAddObsGirdList.size()));

    const std::vector<Grid*> dropped = board->LastAddObsGirdList;
    for (size_t i = 0; i < dropped.size(); ++i) {
        const Ball* landed = board->BallByGrid.Get(dropped[i]);
        Ball* waiting = balls->randomBallList[i];
        // The colour itself, not only its picture: the next drop's lines read the colour.
        waiting->SetBallColorType(landed->BallType);
        waiting->SetSpecialBallType(landed->SpecialBallType);
        board->RemoveOneBall(dropped[i]);
    }

    Grid* start = board->LastMoveGridPos;
    Grid* end = board->LastMoveEndGridPos;
    balls->selectBall = board->LastMoveBall;
    board->NoOccupyGridList.push_back(end);
    Erase(board->OccupyGridList, end);
    board->OccupyGridList.push_back(start);
    Erase(board->NoOccupyGridList, start);
    board->BallByGrid[end] = nullptr;
    board->BallByGrid[start] = board->LastMoveBall;
    board->selectGrid = start;
    balls->MovePropPosition();

    board->LastMoveGridPos = nullptr;
    return true;
}

}  // namespace UndoRecord
