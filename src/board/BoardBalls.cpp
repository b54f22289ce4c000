#include "board/BoardBalls.h"

#include <algorithm>

#include "engine/Node.h"

// The ball code is written alongside the board; until its headers are in the tree the board
// builds with operations that find no ball (no ball can exist then either).
#if __has_include("balls/Ball.h") && __has_include("balls/BallManager.h")
#include "balls/Ball.h"
#include "balls/BallManager.h"
#define LINEUP_BOARD_HAS_BALLS 1
#else
#define LINEUP_BOARD_HAS_BALLS 0
#endif

namespace {

int DefaultColour(const Ball* ball) {
#if LINEUP_BOARD_HAS_BALLS
    return ball ? static_cast<int>(ball->BallType) : -1;
#else
    (void)ball;
    return -1;
#endif
}

SpecialBallType DefaultKind(const Ball* ball) {
#if LINEUP_BOARD_HAS_BALLS
    return ball ? ball->SpecialBallType : SpecialBallType::Normal;
#else
    (void)ball;
    return SpecialBallType::Normal;
#endif
}

void DefaultDestroy(Ball* ball, Grid* cell) {
#if LINEUP_BOARD_HAS_BALLS
    if (ball) ball->DestroyBall(cell);
#else
    (void)ball;
    (void)cell;
#endif
}

void DefaultToPool(Ball* ball) {
#if LINEUP_BOARD_HAS_BALLS
    if (!ball) return;
    if (BallManager* manager = BallManager::Instance()) {
        auto& inUse = manager->UseBallList;
        inUse.erase(std::remove(inUse.begin(), inUse.end(), ball), inUse.end());
        manager->DiscardBallList.push_back(ball);
    }
    ball->StopPulse();
    if (engine::Node* node = ball->node()) node->SetActive(false);
#else
    (void)ball;
#endif
}

bool DefaultIsMoveRemove() {
#if LINEUP_BOARD_HAS_BALLS
    BallManager* manager = BallManager::Instance();
    return manager && manager->IsMoveRemove;
#else
    return false;
#endif
}

bool DefaultIsMoveByProp() {
#if LINEUP_BOARD_HAS_BALLS
    BallManager* manager = BallManager::Instance();
    return manager && manager->IsMoveByProp;
#else
    return false;
#endif
}

void DefaultAddPreviewBall() {
#if LINEUP_BOARD_HAS_BALLS
    if (BallManager* manager = BallManager::Instance()) manager->CreateObstacleOneBall();
#endif
}

}  // namespace

BoardBallOps DefaultBoardBalls() {
    return {DefaultColour,       DefaultKind,         DefaultDestroy,       DefaultToPool,
            DefaultIsMoveRemove, DefaultIsMoveByProp, DefaultAddPreviewBall};
}

BoardBallOps& BoardBalls() {
    static BoardBallOps ops = DefaultBoardBalls();
    return ops;
}
