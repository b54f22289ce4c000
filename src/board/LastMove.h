#pragma once
#include <vector>

#include "engine/PooledRef.h"

class Ball;
class Grid;

// The last path move and the drop after it, which the undo prop takes back: the moved ball,
// the cells it went from and to, and the cells the drop filled, in drop order. The board keeps
// it (GridManager::lastMove); only these operations change it.
//
// The ball is held with its generation: it reads null once the pool has handed the ball out
// again, so undo never takes back a ball that has since become another.
class LastMove {
public:
    // The moved ball (a pooled reference: the board never looks inside a ball).
    const engine::PooledRef<Ball>& ball() const { return ball_; }
    Grid* from() const { return from_; }  // none: nothing to take back
    Grid* to() const { return to_; }
    const std::vector<Grid*>& dropped() const { return dropped_; }

    // A path move of `ball` from one cell to another has begun.
    void Record(const engine::PooledRef<Ball>& ball, Grid* from, Grid* to) {
        ball_ = ball;
        from_ = from;
        to_ = to;
    }
    // A drop step begins (a frozen one too): no cell is filled by it yet.
    void DropBegins() { dropped_.clear(); }
    // A ball of the drop has landed on `cell`.
    void Landed(Grid* cell) { dropped_.push_back(cell); }
    // The move can no longer be taken back: it removed a line, or undo took it back. The ball
    // stays known, so the end of undo's glide can tell itself from a prop's move.
    void Spend() { from_ = nullptr; }
    // Nothing recorded (a new board, or an action that changed balls outside a path move).
    void Clear() {
        ball_ = nullptr;
        from_ = to_ = nullptr;
        dropped_.clear();
    }

private:
    engine::PooledRef<Ball> ball_;
    Grid* from_ = nullptr;
    Grid* to_ = nullptr;
    std::vector<Grid*> dropped_;
};
