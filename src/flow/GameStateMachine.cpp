#include "flow/GameStateMachine.h"

#include "flow/RoundStates.h"

namespace StateMachines::Game {

GameStateMachine::GameStateMachine(GameEvent<> gameOver, bool load) : OnGameOver(std::move(gameOver)), isLoad(load) {
    StartStateMachine(std::make_shared<State_GameInit>());
}

void GameStateMachine::GameOver() {
    if (!OnGameOver) return;
    // The running round state is dropped without ExitState: the round is abandoned.
    mlastState.reset();
    mCurrentState.reset();
    GameEvent<> leave = std::move(OnGameOver);
    OnGameOver = {};
    leave.Invoke();
}

GameEvent<> GameStateMachine::CallRunningState(void (RoundPhase::*operation)()) {
    std::weak_ptr<char> alive = life_;
    return GameEvent<>([this, alive, operation] {
        if (alive.expired()) return;
        if (auto running = std::dynamic_pointer_cast<RoundPhase>(mCurrentState)) ((*running).*operation)();
    });
}

}  // namespace StateMachines::Game
