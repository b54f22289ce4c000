#include "flow/ApplicationStates.h"

#include "engine/GameEvent.h"
#include "flow/GameStateMachine.h"
#include "ui/UIManager.h"
#include "ui/UI_Lobby.h"

namespace StateMachines::Application {

ApplicationStateMachine::ApplicationStateMachine() { StartStateMachine(std::make_shared<State_Lobby>()); }

void State_Lobby::InitState() {
    auto* lobby = UIManager::OpenOnTop<UI_Lobby>("UI_Lobby");
    if (!lobby) return;
    lobby->SetEvent(GameEvent<bool, GameModel>::Bind(self<State_Lobby>(), &State_Lobby::GoNext));
}

void State_Lobby::GoNext(bool isLoad, GameModel model) {
    GameDefine::model = model;
    GoTo(std::make_shared<State_Game>(model, isLoad));
}

void State_Lobby::ExitState() {
    if (auto* manager = UIManager::Instance()) manager->CloseUI("UI_Lobby");
}

State_Game::State_Game(GameModel model, bool load) : gameModel(model), isLoad(load) {}
State_Game::~State_Game() = default;

void State_Game::InitState() {
    auto onGameOver = GameEvent<>::Bind(self<State_Game>(), &State_Game::GameOver);
    gameStateMachine = std::make_unique<Game::GameStateMachine>(onGameOver, isLoad);
}

void State_Game::UpdateState(float deltaTime) {
    if (gameStateMachine) gameStateMachine->Update(deltaTime);
}

void State_Game::GameOver() { GoTo(std::make_shared<State_Lobby>()); }

}  // namespace StateMachines::Application
