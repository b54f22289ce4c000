#include "app/QuitSave.h"

#include "app/CurrentRound.h"
#include "balls/BallManager.h"
#include "balls/RoundSaving.h"
#include "engine/Scene.h"

namespace {
using namespace StateMachines::Game;

// A turn's walk, removals and drop take a few seconds of game time; a round that still moves
// after this is stuck, and the quit goes on without it.
constexpr int kMostFrames = 20 * 60;

bool RoundWaitsForPlayer() {
    if (!current_round::FlowState()) return true;
    if (current_round::In<State_GameUpgrade>() || current_round::In<State_GameOver>()) return true;
    auto* balls = BallManager::Instance();
    return current_round::In<State_GameMoveBall>() && balls && balls->isClick && !balls->IsAnimating();
}
}  // namespace

void SaveRoundForQuit(engine::Scene& scene) {
    for (int frame = 0; frame < kMostFrames && !RoundWaitsForPlayer(); ++frame) scene.Frame(1.0f / 60.0f);
    // The level-up and game-over screens saved their round as they opened.
    if (current_round::In<State_GameMoveBall>())
        SaveSettledRound();
    else
        EndTurn();
}
