#pragma once
#include <memory>

#include "engine/GameEvent.h"
#include "flow/AStateBase.h"
#include "flow/StateMachine.h"

namespace StateMachines::Game {

class GameStateMachine;
class RoundPhase;

// Phases of a round by their names from the game's first builds: State_GameAddObstacle
// is the drop, State_GameRemoveBall the check for lines, State_GameUpgrade the level gain.
//
// The round machine's states. No round state works per frame: a round advances only when a
// manager or a screen invokes a callback bound to the running state's go operation.
class AState : public AStateBase<AState, GameStateMachine> {
public:
    void UpdateState(float) override {}
    void ExitState() override {}
};

// Runs one round as a chain of states, starting inside its constructor.
class GameStateMachine : public StateMachine {
public:
    GameStateMachine(GameEvent<> gameOver, bool isLoad);
    // Leaves the round for the lobby; a second call does nothing.
    void GameOver();

    // A callback that runs `operation` on whichever round state is running when it is
    // called, and does nothing once this round is over. For a screen that stays open while
    // the round moves on underneath it (the pause screen over a glide that ends).
    GameEvent<> CallRunningState(void (RoundPhase::*operation)());

    GameEvent<> OnGameOver;
    bool isLoad = false;

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace StateMachines::Game
