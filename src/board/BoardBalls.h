#pragma once
#include "persist/GameModel.h"

class Ball;
class Grid;

// The few things the board asks of a ball. The board never looks inside a ball itself: it
// goes through these operations, so the board's rules can also be exercised with stand-in
// balls. The real ones reach the ball and its pool (balls/BoardBallOps.h); the game connects
// them at start-up.
struct BoardBallOps {
    int (*colour)(const Ball* ball);            // the colour index (BallType)
    SpecialBallType (*kind)(const Ball* ball);  // the special kind
    void (*destroy)(Ball* ball, Grid* cell);    // removal by a completed line (Ball::DestroyBall)
    void (*toPool)(Ball* ball);                 // back into the ball pool, inactive
    // The ball manager's side of a turn.
    bool (*isMoveRemove)();    // the coming check is about a player move, not a drop
    bool (*isMoveByProp)();    // the last move was a prop's move: no drop follows
    void (*addPreviewBall)();  // one more ball in the current preview (a level gain)
};

// The operations in use; tests may replace them and put the defaults back. Until the balls
// are connected the board sees none: every ball reads as an empty plain one and every
// request does nothing.
inline BoardBallOps& BoardBalls() {
    static BoardBallOps ops{
        [](const Ball*) { return -1; },
        [](const Ball*) { return SpecialBallType::Normal; },
        [](Ball*, Grid*) {},
        [](Ball*) {},
        [] { return false; },
        [] { return false; },
        [] {},
    };
    return ops;
}
