#include "balls/BoardBallOps.h"

#include <algorithm>

#include "engine/Node.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"

namespace {

int DefaultColour(const Ball* ball) { return ball ? static_cast<int>(ball->BallType) : -1; }

SpecialBallType DefaultKind(const Ball* ball) { return ball ? ball->SpecialBallType : SpecialBallType::Normal; }

void DefaultDestroy(Ball* ball, Grid* cell) {
    if (ball) ball->DestroyBall(cell);
}

void DefaultToPool(Ball* ball) {
    if (!ball) return;
    if (BallManager* manager = BallManager::Instance()) {
        auto& inUse = manager->UseBallList;
        inUse.erase(std::remove(inUse.begin(), inUse.end(), ball), inUse.end());
        manager->DiscardBallList.push_back(ball);
    }
    ball->StopPulse();
    if (engine::Node* node = ball->node()) node->SetActive(false);
}

bool DefaultIsMoveRemove() {
    BallManager* manager = BallManager::Instance();
    return manager && manager->IsMoveRemove;
}

bool DefaultIsMoveByProp() {
    BallManager* manager = BallManager::Instance();
    return manager && manager->IsMoveByProp;
}

void DefaultAddPreviewBall() {
    if (BallManager* manager = BallManager::Instance()) manager->CreateObstacleOneBall();
}

}  // namespace

BoardBallOps DefaultBoardBalls() {
    return {DefaultColour,       DefaultKind,         DefaultDestroy,       DefaultToPool,
            DefaultIsMoveRemove, DefaultIsMoveByProp, DefaultAddPreviewBall};
}
