#pragma once
#include "persist/GameModel.h"

class Ball;
class Grid;

// The few things the board asks of a ball. The board never looks inside a ball itself: it
// goes through these operations, so the board's rules can also be exercised with stand-in
// balls. Each board holds its own (GridManager::ballOps); the real ones reach the ball and
// its pool (balls/BoardBallOps.h), and the game hands them to the board it builds. Until then
// the board sees none: every ball reads as an empty plain one and every request does nothing.
struct BoardBallOps {
    int (*colour)(const Ball* ball) = [](const Ball*) { return -1; };  // the colour index (BallType)
    SpecialBallType (*kind)(const Ball* ball) = [](const Ball*) { return SpecialBallType::Normal; };
    // Removal by a completed line (Ball::DestroyBall).
    void (*destroy)(Ball* ball, Grid* cell) = [](Ball*, Grid*) {};
    void (*toPool)(Ball* ball) = [](Ball*) {};  // back into the ball pool, inactive
    // The ball manager's side of a turn.
    bool (*isMoveRemove)() = [] { return false; };  // the coming check is about a player move, not a drop
    bool (*isMoveByProp)() = [] { return false; };  // the last move was a prop's move: no drop follows
    void (*addPreviewBall)() = [] {};               // one more ball in the current preview (a level gain)
};
