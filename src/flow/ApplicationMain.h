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
    // The states do their work on taps, the host's calls, delayed calls and routines; none
    // has anything to do per frame, so the machine never keeps the loop awake on its own.
    engine::WakeUp NextUpdate() const override { return engine::WakeUp::Never(); }
    void OnDestroy() override;

    StateMachines::Application::ApplicationStateMachine* machine() const { return stateMachine.get(); }

private:
    std::unique_ptr<StateMachines::Application::ApplicationStateMachine> stateMachine;
};
