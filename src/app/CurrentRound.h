#pragma once
// Where the round being played stands, as the application machine holds it.
#include "flow/ApplicationMain.h"
#include "flow/ApplicationStates.h"
#include "flow/GameStateMachine.h"
#include "flow/RoundStates.h"

namespace current_round {

// The application machine's state, or nothing before the machine exists.
inline const StateMachines::IState* AppState() {
    auto* main = ApplicationMain::Instance();
    return main && main->machine() ? main->machine()->currentState().get() : nullptr;
}

// The game state while a round is being played, else nothing.
inline const StateMachines::Application::State_Game* Game() {
    return dynamic_cast<const StateMachines::Application::State_Game*>(AppState());
}

// The state the round machine is in (moving, removing, game over), or nothing outside a round.
inline const StateMachines::IState* FlowState() {
    auto* game = Game();
    return game && game->round() ? game->round()->currentState().get() : nullptr;
}

template <class State>
bool In() {
    return dynamic_cast<const State*>(FlowState()) != nullptr;
}

}  // namespace current_round
