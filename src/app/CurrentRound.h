#pragma once
// Where the round being played stands, as the application machine holds it.
#include "flow/ApplicationMain.h"
#include "flow/ApplicationStates.h"
#include "flow/GameStateMachine.h"
#include "flow/RoundStates.h"

namespace current_round {

// The round machine's state, or nothing outside a round.
inline const StateMachines::IState* RoundState() {
    auto* main = ApplicationMain::Instance();
    auto* app = main && main->machine() ? main->machine()->currentState().get() : nullptr;
    auto* game = dynamic_cast<const StateMachines::Application::State_Game*>(app);
    return game && game->round() ? game->round()->currentState().get() : nullptr;
}

template <class State>
bool In() {
    return dynamic_cast<const State*>(RoundState()) != nullptr;
}

}  // namespace current_round
