#pragma once
#include <memory>

#include "board/GameDefine.h"
#include "flow/AStateBase.h"
#include "flow/StateMachine.h"

namespace StateMachines::Game {
class GameStateMachine;
}

namespace StateMachines::Application {

class ApplicationStateMachine;

// The application machine's states.
class AState : public AStateBase<AState, ApplicationStateMachine> {
public:
    void UpdateState(float) override {}
    void ExitState() override {}
};

// The application alternates between the lobby and a game for the life of the process.
class ApplicationStateMachine : public StateMachine {
public:
    ApplicationStateMachine();
};

// The lobby screen is open, waiting for a mode to be chosen.
class State_Lobby : public AState {
public:
    std::string_view Name() const override { return "State_Lobby"; }
    void GoNext(bool isLoad, GameModel model);
    void ExitState() override;

protected:
    void InitState() override;
};

// A round runs in its own machine, owned by this state.
class State_Game : public AState {
public:
    std::string_view Name() const override { return "State_Game"; }
    State_Game(GameModel gameModel, bool isLoad);
    ~State_Game() override;
    void UpdateState(float deltaTime) override;
    void GameOver();
    Game::GameStateMachine* round() const { return gameStateMachine.get(); }
    GameModel model() const { return gameModel; }

protected:
    void InitState() override;

private:
    std::unique_ptr<Game::GameStateMachine> gameStateMachine;
    GameModel gameModel;
    bool isLoad;
};

}  // namespace StateMachines::Application
