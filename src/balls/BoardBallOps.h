#pragma once
#include "board/BoardBalls.h"

// The board's operations on real balls: they reach the ball and, for the pool and the turn,
// the ball manager (doing nothing of the manager's part while there is none).
BoardBallOps DefaultBoardBalls();
