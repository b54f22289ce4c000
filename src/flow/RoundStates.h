#pragma once
#include "flow/GameStateMachine.h"

namespace StateMachines::Game {

// The round's first state: opens the in-game display for the chosen mode.
class State_GameInit : public AState {
protected:
    void InitState() override;
};

}  // namespace StateMachines::Game
