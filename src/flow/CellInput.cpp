#include "flow/CellInput.h"

#include <algorithm>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Routing.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "flow/KeptTaps.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "props/HammerStrike.h"
#include "ui/RoundHud.h"
#include "ui/SoundManager.h"

namespace CellInput {
namespace {

void Select(GridManager& board, Grid* cell, Ball* ball) {
    if (Ball* held = board.selection().ball(); held && held != ball) held->StopPulse();
    board.selection().Pick(cell, ball);
    if (ball) ball->StartPulse();
}

void Deselect(GridManager& board) {
    if (Ball* held = board.selection().ball()) held->StopPulse();
    board.selection().Drop();
}

// The board shows the ball at its destination at once; its travel is animated afterwards.
void CommitMove(BallManager& balls, GridManager& board, Grid* target) {
    balls.isClick = false;
    board.MoveOneBall(board.selection().cell(), target);
    board.selection().MoveTo(target);
}

void PlayProp(const char* clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlayPropSound(clip);
}

void MoveAnywhere(BallManager& balls, GridManager& board, Grid* cell, Ball* ball) {
    if (ball) {
        Select(board, cell, ball);
        return;
    }
    if (!board.selection().ball()) return;
    PlayProp("prop_move_ball");
    {
        // The gold and the ball's new cell reach the store together.
        PreferenceStore::Batch oneSave;
        GameSave::Instance().AddGold(-GameDefine::movePropGold);
        board.lastMove().Clear();
        CommitMove(balls, board, cell);
        SaveRound();
    }
    balls.MovePropPosition();
    PropHooks::InitProp();
}

void Hammer(GridManager& board, Grid* cell, Ball* ball) {
    if (!ball) return;
    if (!RoundHud::GetHammerIsShow() || !RoundHud::IsClickHammerXY(cell->x, cell->y)) {
        RoundHud::SetHammerXY(cell->x, cell->y);
        RoundHud::SetHammerPosition(cell->node()->WorldPosition());
        RoundHud::SetHammerShowOrHide(true);
        return;
    }
    RoundHud::SetHammerXY(-1, -1);
    PlayProp("prop_chuizi");
    engine::Log::Info("hammer: the ball at (" + std::to_string(cell->x) + ", " + std::to_string(cell->y) +
                      ") is removed");
    {
        // The gold and the ball taken off reach the store together.
        PreferenceStore::Batch oneSave;
        GameSave::Instance().AddGold(-GameDefine::removeBallGold);
        if (ball->SpecialBallType != SpecialBallType::Normal) board.PropDestroySpecialBall(cell);
        HammerStrike::Play(*ball, cell->node()->WorldPosition());
        board.RemoveOneBall(cell);
        board.lastMove().Clear();
        SaveRound();
    }
    PropHooks::InitProp();
    MapEmpty();
    RoundHud::SetHammerShowOrHide(false);
}

void MoveToFreeCell(BallManager& balls, GridManager& board, Grid* cell) {
    Ball* moving = board.selection().ball();
    Grid* from = board.selection().cell();
    if (!moving || !from) return;
    cell->OpenHalo();
    if (GameDefine::model == GameModel::Special && moving->SpecialBallType == SpecialBallType::Jump) {
        board.lastMove().Clear();
        CommitMove(balls, board, cell);
        balls.MoveJumpPosition();
        return;
    }
    Routing& routing = Routing::Instance();
    if (!routing.IsRouting(from, cell, board.GetMoveMap())) {
        board.GoShowText(engine::TextTable::Get("board.cannot_move_there"));
        board.GoHelpTips();
        Deselect(board);
        return;
    }
    board.selection().FollowRoute(routing.GetRoute());
    CommitMove(balls, board, cell);
    board.lastMove().Record(engine::PooledRef<Ball>(moving), from, cell);
    balls.BallToMap();
}

KeptTaps* KeptTapsOfTheBoard() {
    auto* board = GridManager::Instance();
    if (!board) return nullptr;
    auto* kept = board->node()->GetComponent<KeptTaps>();
    return kept ? kept : board->node()->AddComponent<KeptTaps>();
}
}  // namespace

void Install() {
    KeptTaps* kept = KeptTapsOfTheBoard();
    if (!kept) return;
    kept->Clear();  // nothing of a round before
    // The taps are heard for as long as the board lives, once however many rounds it plays.
    GameEvent<Grid*>& taps = GridManager::Instance()->cellClicked;
    taps.Disconnect(*kept);
    taps.Connect(*kept, [](Grid* cell) { GridClick(cell); });
}

bool BoardTakesTaps() {
    auto* balls = BallManager::Instance();
    // While any ball is in motion (the undo glide leaves taps open) a tap could start a second
    // motion of the same ball.
    return balls && balls->isClick && !balls->IsAnimating();
}

void GridClick(Grid* cell) {
    if (!cell) return;
    if (BoardTakesTaps()) return ChoiceBall(cell);
    if (KeptTaps* kept = KeptTapsOfTheBoard()) kept->Keep(cell->x, cell->y);  // played once it does
}

void ChoiceBall(Grid* tapped) {
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board || !tapped) return;
    Grid* cell = board->GetGridArray(tapped->x, tapped->y);
    if (!cell) return;
    Ball* ball = board->BallByGrid().Get(cell);

    const PropHooks::Armed armed = PropHooks::ArmedProps();
    if (!armed.any()) {
        PropHooks::InitPropTween();
        board->GoHideText();
        board->GoHelpTipsClose();
    }
    if (armed.ballProp) return Hammer(*board, cell, ball);
    if (armed.moveBallProp) return MoveAnywhere(*balls, *board, cell, ball);
    if (armed.paletteProp && !armed.changeProp) {
        if (!ball) return;
        board->selection().Pick(cell, ball);
        balls->TriggerPaletteProp(ball);
        return;
    }

    Ball* held = board->selection().ball();
    if (!ball) {
        if (!held) return;
        MoveToFreeCell(*balls, *board, cell);
        // An empty target never swaps.
        if (armed.changeProp) PropHooks::InitProp();
        return;
    }
    if (!held) return Select(*board, cell, ball);
    if (ball == held) return Deselect(*board);
    if (armed.changeProp) {
        board->lastMove().Clear();
        balls->isClick = false;
        board->selection().PickSwap(cell, ball);
        balls->ChangeBallPosition();
        PropHooks::InitProp();
        return;
    }
    Select(*board, cell, ball);
}

void MapEmpty() {
    auto* board = GridManager::Instance();
    if (!board || board->IsHaveBall()) return;
    engine::Log::Info("the board is empty");
    board->GoMapEmpty();
}

}  // namespace CellInput
