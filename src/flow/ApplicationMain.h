#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "flow/ApplicationStates.h"

// The entry component on the application object: starts the application machine when the
// scene starts and drives it once per frame.
class ApplicationMain : public engine::Behaviour {
public:
    static ApplicationMain* Instance();
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    StateMachines::Application::ApplicationStateMachine* machine() const { return stateMachine.get(); }

private:
    std::unique_ptr<StateMachines::Application::ApplicationStateMachine> stateMachine;
};
