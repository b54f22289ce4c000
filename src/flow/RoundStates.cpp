#include "flow/RoundStates.h"

#include "engine/Object.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"

namespace StateMachines::Game {

void State_GameInit::InitState() {
    auto* manager = UIManager::Instance();
    if (!manager || !stateMachine) return;
    auto* display = dynamic_cast<UI_Game*>(manager->GetUI(manager->GameScreenName(), true));
    if (!display) return;
    GameStateMachine* machine = stateMachine;
    auto self = shared_from_this();
    std::weak_ptr<IState> weak = self;
    display->SetBackToLobby(GameEvent<>([machine, weak] {
        // Only while this round is the one running: a stale display cannot end a later round.
        if (weak.lock() && machine) machine->GameOver();
    }));
}

}  // namespace StateMachines::Game
