#pragma once
#include <vector>

class Ball;
class Grid;
class RoutingObject;

// What the player has in hand on the board: the picked ball and its cell, the second ball and
// cell of a swap, and the path of the ball on its way. The board keeps it
// (GridManager::selection); only these operations change it.
//
// The ball and its cell part at the end of a move: the ball is set down, and its cell (the
// destination) stays for the line check of the turn until the next turn begins.
class Selection {
public:
    Ball* ball() const { return ball_; }
    Grid* cell() const { return cell_; }
    Ball* swapBall() const { return swapBall_; }
    Grid* swapCell() const { return swapCell_; }
    const std::vector<RoutingObject*>& route() const { return route_; }

    // A ball picked up on its cell (the palette's ball too).
    void Pick(Grid* cell, Ball* ball) {
        cell_ = cell;
        ball_ = ball;
    }
    // Nothing in hand any more.
    void Drop() { Pick(nullptr, nullptr); }
    // The picked ball stands on `cell` now, its destination.
    void MoveTo(Grid* cell) { cell_ = cell; }
    // The second ball of a swap.
    void PickSwap(Grid* cell, Ball* ball) {
        swapCell_ = cell;
        swapBall_ = ball;
    }
    // The path the picked ball walks, step by step.
    void FollowRoute(const std::vector<RoutingObject*>& route) {
        route_.insert(route_.end(), route.begin(), route.end());
    }
    // The first step of the path is walked.
    void StepTaken() {
        if (!route_.empty()) route_.erase(route_.begin());
    }
    // The moved ball has come to rest; its cell stays.
    void SetDown() { ball_ = nullptr; }
    // Both balls of a swap have come to rest; their cells stay.
    void SwapSetDown() { ball_ = swapBall_ = nullptr; }
    // A turn begins: the cells and the path are forgotten, a ball in hand stays so.
    void NewTurn() {
        cell_ = swapCell_ = nullptr;
        route_.clear();
    }
    // A round begins: nothing is in hand.
    void Clear() {
        NewTurn();
        ball_ = swapBall_ = nullptr;
    }

private:
    Ball* ball_ = nullptr;
    Grid* cell_ = nullptr;
    Ball* swapBall_ = nullptr;
    Grid* swapCell_ = nullptr;
    std::vector<RoutingObject*> route_;
};
