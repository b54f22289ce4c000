#pragma once
// The ball pool's bookkeeping: every ball is either in use or pooled, pooled balls are
// hidden, and the balls in use are exactly the board's balls and the preview's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GridManager.h"
#include "engine/Node.h"

inline ::testing::AssertionResult BallInvariantsHold(const BallManager& balls, const GridManager& board) {
    std::set<const Ball*> inUse(balls.UseBallList.begin(), balls.UseBallList.end());
    if (inUse.size() != balls.UseBallList.size())
        return ::testing::AssertionFailure() << "a ball is listed twice in use";
    for (const Ball* pooled : balls.DiscardBallList) {
        if (inUse.count(pooled)) return ::testing::AssertionFailure() << "a ball is both in use and pooled";
        if (pooled->node()->activeSelf()) return ::testing::AssertionFailure() << "a pooled ball is shown";
    }
    std::set<const Ball*> accounted;
    for (const auto& [cell, ball] : board.BallByGrid())
        if (ball) accounted.insert(ball);
    for (const Ball* waiting : balls.randomBallList) {
        if (!inUse.count(waiting)) return ::testing::AssertionFailure() << "a preview ball is not in use";
        if (!accounted.insert(waiting).second)
            return ::testing::AssertionFailure() << "a preview ball is also on the board";
    }
    if (accounted != inUse)
        return ::testing::AssertionFailure()
               << inUse.size() << " balls in use, but " << accounted.size() << " on the board or in the preview";
    return ::testing::AssertionSuccess();
}
