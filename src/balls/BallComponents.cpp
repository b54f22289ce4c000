/*
 * Registers the ball component classes under fixed string names, which the engine's component
 * registry then uses to find them.
 */
#include "balls/BallComponents.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "engine/Resources.h"

void RegisterBallComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Ball>("Ball");
    ComponentRegistry::Register<BallManager>("BallManager");
    ComponentRegistry::Register<BallPopEffect>("BallPopEffect");
}
