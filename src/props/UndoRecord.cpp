#include "props/UndoRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/RoundSaving.h"
#include "balls/RoundValue.h"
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

// Whether the board still looks as the record left it, read from a copy of the round's value
// and the record: the moved ball, still the same ball, on its end cell, a ball on every
// dropped cell and a preview place for each of them, and the start cell free once the dropped
// balls are off (the drop may have landed on it). The record holds the moved ball with its
// generation, so a ball that went to the pool and came out again (even onto the same cell) no
// longer counts as the moved one.
bool StillMatches(const GridManager& board, const RoundState& now, const LastMove& record, const Ball* moved) {
    if (board.BallByGrid().Get(record.to()) != moved) return false;
    const std::vector<Grid*>& dropped = record.dropped();
    const bool droppedOnStart = std::find(dropped.begin(), dropped.end(), record.from()) != dropped.end();
    if (!droppedOnStart && !board.IsFree(record.from())) return false;
    if (now.preview.size() < dropped.size()) return false;
    for (const Grid* cell : dropped)
        if (!now.At(cell->x, cell->y)) return false;
    return true;
}

}  // namespace

bool IsUnDoProp() {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    if (!board || !balls) return false;
    LastMove& record = board->lastMove();
    if (!record.from() || record.dropped().empty()) return false;
    Ball* moved = record.ball().get();
    // What undo hands back is read from the round's value as it stands.
    const RoundState now = ReadRound();
    if (!moved || balls->IsAnimating() || !StillMatches(*board, now, record, moved)) {
        engine::Log::Warning("undo: the board has changed since the recorded move; nothing is taken back");
        record.Clear();
        return false;
    }

    // The gold and the board taken back reach the store together.
    PreferenceStore::Batch oneSave;
    GameSave& save = GameSave::Instance();
    save.AddGold(-GameDefine::repealPropGold);
    if (auto* sound = SoundManager::Instance()) sound->PlayPropSound("prop_move_back");
    engine::Log::Info("undo: taking back the move and " + std::to_string(record.dropped().size()) + " dropped balls");

    const std::vector<Grid*> dropped = record.dropped();
    for (size_t i = 0; i < dropped.size(); ++i) {
        const RoundBall& landed = *now.At(dropped[i]->x, dropped[i]->y);
        Ball* waiting = balls->randomBallList[i];
        // The special ball drawn for this preview gives way to the dropped ball: it is no
        // longer live, or the kind would stay blocked at its most for the rest of the round.
        if (GameDefine::model == GameModel::Special && waiting->SpecialBallType != SpecialBallType::Normal)
            SpecialBall::Instance().SetSpecialBallsTypeDic(waiting->SpecialBallType);
        // The colour itself, not only its picture: the next drop's lines read the colour. The
        // kind starts its life anew (a bomb draws its variant), as a ball given a kind does.
        waiting->SetBallColorType(landed.colour);
        waiting->SetSpecialBallType(landed.kind);
        board->RemoveOneBall(dropped[i]);
    }

    Grid* start = record.from();
    board->MoveOneBall(record.to(), start);
    board->selection().Pick(start, moved);
    balls->MovePropPosition();

    record.Spend();
    SaveRound();
    return true;
}

}  // namespace UndoRecord
