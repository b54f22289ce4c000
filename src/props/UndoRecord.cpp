#include "props/UndoRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/RoundSaving.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Log.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "ui/SoundManager.h"

namespace UndoRecord {
namespace {

// Whether the board still looks as the record left it: the moved ball, still the same ball,
// on its end cell, a ball on every dropped cell and a preview place for each of them, and the
// start cell free once the dropped balls are off (the drop may have landed on it). The record
// holds the moved ball with its generation, so a ball that went to the pool and came out
// again (even onto the same cell) no longer counts as the moved one.
bool StillMatches(const GridManager& board, const BallManager& balls, const Ball* moved) {
    if (board.BallByGrid().Get(board.LastMoveEndGridPos) != moved) return false;
    const std::vector<Grid*>& dropped = board.LastAddObsGridList;
    const bool droppedOnStart = std::find(dropped.begin(), dropped.end(), board.LastMoveGridPos) != dropped.end();
    if (!droppedOnStart && !board.IsFree(board.LastMoveGridPos)) return false;
    if (balls.randomBallList.size() < board.LastAddObsGridList.size()) return false;
    for (const Grid* dropped : board.LastAddObsGridList)
        if (!board.BallByGrid().Get(dropped)) return false;
    return true;
}

}  // namespace

void Clear(GridManager& board) {
    board.LastMoveBall = nullptr;
    board.LastMoveGridPos = nullptr;
    board.LastMoveEndGridPos = nullptr;
    board.LastAddObsGridList.clear();
}

bool IsUnDoProp() {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    if (!board || !balls) return false;
    if (!board->LastMoveGridPos || board->LastAddObsGridList.empty()) return false;
    Ball* moved = board->LastMoveBall.get();
    if (!moved || balls->IsAnimating() || !StillMatches(*board, *balls, moved)) {
        engine::Log::Warning("undo: the board has changed since the recorded move; nothing is taken back");
        Clear(*board);
        return false;
    }

    // The gold and the board taken back reach the store together.
    PreferenceStore::Batch oneSave;
    GameSave& save = GameSave::Instance();
    save.AddGold(-GameDefine::repealPropGold);
    if (auto* sound = SoundManager::Instance()) sound->PlayPropSound("prop_move_back");
    engine::Log::Info("undo: taking back the move and " + std::to_string(board->LastAddObsGridList.size()) +
                      " dropped balls");

    const std::vector<Grid*> dropped = board->LastAddObsGridList;
    for (size_t i = 0; i < dropped.size(); ++i) {
        const Ball* landed = board->BallByGrid().Get(dropped[i]);
        Ball* waiting = balls->randomBallList[i];
        // The special ball drawn for this preview gives way to the dropped ball: it is no
        // longer live, or the kind would stay blocked at its most for the rest of the round.
        if (GameDefine::model == GameModel::Special && waiting->SpecialBallType != SpecialBallType::Normal)
            SpecialBall::Instance().SetSpecialBallsTypeDic(waiting->SpecialBallType);
        // The colour itself, not only its picture: the next drop's lines read the colour.
        waiting->SetBallColorType(landed->BallType);
        waiting->SetSpecialBallType(landed->SpecialBallType);
        board->RemoveOneBall(dropped[i]);
    }

    Grid* start = board->LastMoveGridPos;
    balls->selectBall = moved;
    board->MoveOneBall(board->LastMoveEndGridPos, start);
    board->selectGrid = start;
    balls->MovePropPosition();

    board->LastMoveGridPos = nullptr;
    SaveRound();
    return true;
}

}  // namespace UndoRecord
