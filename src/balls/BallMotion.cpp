// The animated ball motions of the board: the walk along a path, the drop from the preview
// strip, the straight glide, the hop and the swap. Each one is started by its start
// operation, stepped every frame while its flag is set, and ends by putting the ball
// exactly on its cell and telling the round.
#include <algorithm>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/SpecialFx.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace {
float Clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

engine::Vec3 CellPosition(const Grid* cell) { return cell->node()->WorldPosition(); }

// Moves the ball a fraction of the way that is left; repeated every frame this eases out.
void Approach(Ball* ball, engine::Vec3 target, float fraction) {
    const engine::Vec3 current = ball->node()->WorldPosition();
    ball->node()->SetWorldPosition(current + (target - current) * fraction);
}

void PutOn(Ball* ball, const Grid* cell) { ball->node()->SetWorldPosition(CellPosition(cell)); }

void BringToFront(Ball* ball) {
    if (ball) ball->node()->SetAsLastSibling();
}
}  // namespace

bool BallManager::IsAnimating() const {
    return startMoveBallList || startMoveBall || startChangeBall || startMoveJumpBall || startMovePropBall ||
           startLoadBallList;
}

void BallManager::BallToMap() {
    StopPause(false);
    PropHooks::SetPauseNode(false);
    Ball* moving = SelectedBall();
    BringToFront(moving);
    if (moving) moving->StopPulse();
    startTime = engine::Time::time();
    startMoveBall = true;
}

void BallManager::MovePropPosition() {
    PropHooks::SetPauseNode(false);
    Ball* moving = SelectedBall();
    BringToFront(moving);
    if (moving) moving->StopPulse();
    startTime = engine::Time::time();
    startMovePropBall = true;
}

void BallManager::MoveJumpPosition() {
    SpecialFx::PlaySound("jump_ball");
    Ball* moving = SelectedBall();
    BringToFront(moving);
    if (moving) moving->StopPulse();
    startTime = engine::Time::time();
    startMoveJumpBall = true;
}

void BallManager::ChangeBallPosition() {
    auto* board = GridManager::Instance();
    if (!board) return;
    const Selection& held = board->selection();
    if (!held.cell() || !held.swapCell() || !held.ball() || !held.swapBall()) return;
    if (!board->SwapBalls(held.cell(), held.swapCell())) return;
    PropHooks::SetPauseNode(false);
    BringToFront(held.ball());
    BringToFront(held.swapBall());
    held.ball()->StopPulse();
    startTime = engine::Time::time();
    startChangeBall = true;
}

void BallManager::MoveBall() {
    if (!startMoveBall) return;
    auto* board = GridManager::Instance();
    Ball* moving = SelectedBall();
    if (!board || !moving) {
        startMoveBall = false;
        return;
    }
    Selection& held = board->selection();
    for (;;) {
        if (held.route().empty()) {
            held.SetDown();
            startMoveBall = false;
            GoNext();
            return;
        }
        const auto* step = dynamic_cast<const Grid*>(held.route().front());
        const double elapsed = Elapsed();
        if (step && 6 * elapsed < moveSpeed) {
            Approach(moving, CellPosition(step), Clamp01(6 * elapsed));
            return;
        }
        // This step is done: start the next one in the same frame.
        if (step) PutOn(moving, step);
        held.StepTaken();
        startTime = engine::Time::time();
    }
}

void BallManager::MoveBallList() {
    if (!startMoveBallList) return;
    auto* board = GridManager::Instance();
    if (!board) {
        startMoveBallList = false;
        return;
    }
    const size_t count = std::min(randomBallList.size(), board->randomGridList().size());
    const double elapsed = Elapsed();
    const engine::Vec2 cellSize = BallCellSize();
    if (elapsed < moveSpeed) {
        const float grown = static_cast<float>(elapsed / moveSpeed);
        for (size_t i = 0; i < count; ++i) {
            Approach(randomBallList[i], CellPosition(board->randomGridList()[i]), Clamp01(elapsed));
            randomBallList[i]->Resize(dropStartSize_ + (cellSize - dropStartSize_) * grown);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        PutOn(randomBallList[i], board->randomGridList()[i]);
        randomBallList[i]->Resize(cellSize);
    }
    startMoveBallList = false;
    CreateBall(true);
}

void BallManager::MovePropBall() {
    if (!startMovePropBall) return;
    auto* board = GridManager::Instance();
    Ball* moving = SelectedBall();
    if (!board || !moving || !board->selection().cell()) {
        startMovePropBall = false;
        return;
    }
    const Grid* target = board->selection().cell();
    const double elapsed = Elapsed();
    if (elapsed < moveSpeed) {
        Approach(moving, CellPosition(target), Clamp01(elapsed));
        return;
    }
    PutOn(moving, target);
    board->selection().SetDown();
    startMovePropBall = false;
    IsMoveByProp = true;
    // Undo's glide back has ended (it spent the record and kept its ball): the prop is done.
    if (board->lastMove().ball() && !board->lastMove().from()) PropHooks::InitProp();
    GoNext();
}

void BallManager::MoveJumpBall() {
    if (!startMoveJumpBall) return;
    auto* board = GridManager::Instance();
    Ball* moving = SelectedBall();
    if (!board || !moving || !board->selection().cell()) {
        startMoveJumpBall = false;
        return;
    }
    const Grid* target = board->selection().cell();
    const double elapsed = Elapsed();
    if (elapsed < moveSpeed) {
        Approach(moving, CellPosition(target), Clamp01(elapsed));
        // The ball swells on the way up and shrinks back as it lands.
        const double swell = elapsed < moveSpeed / 2 ? elapsed : moveSpeed - elapsed;
        const float s = static_cast<float>(1 + 3 * swell);
        moving->node()->SetLocalScale({s, s, 1});
        return;
    }
    moving->node()->SetLocalScale({1, 1, 1});
    PutOn(moving, target);
    board->selection().SetDown();
    startMoveJumpBall = false;
    GoNext();
}

void BallManager::MoveChangeBall() {
    if (!startChangeBall) return;
    auto* board = GridManager::Instance();
    if (!board) {
        startChangeBall = false;
        return;
    }
    Selection& held = board->selection();
    if (!held.ball() || !held.swapBall() || !held.cell() || !held.swapCell()) {
        startChangeBall = false;
        return;
    }
    const double elapsed = Elapsed();
    const engine::Vec3 first = CellPosition(held.cell()), second = CellPosition(held.swapCell());
    // Both balls arrive at half a second; the swap ends a little later, at 5/9 s.
    if (1.8 * elapsed < 1) {
        const float f = Clamp01(2 * elapsed);
        held.ball()->node()->SetWorldPosition(first + (second - first) * f);
        held.swapBall()->node()->SetWorldPosition(second + (first - second) * f);
        return;
    }
    startChangeBall = false;
    held.ball()->node()->SetWorldPosition(second);
    held.swapBall()->node()->SetWorldPosition(first);
    held.SwapSetDown();
    PropHooks::UseTemporary(1);
    GoNext();
}
