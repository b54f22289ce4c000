#pragma once
#include "engine/GameEvent.h"
#include "flow/AStateBase.h"
#include "flow/StateMachine.h"

namespace StateMachines::Game {

class GameStateMachine;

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

    GameEvent<> OnGameOver;
    bool isLoad = false;
};

}  // namespace StateMachines::Game
