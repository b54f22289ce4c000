#include "flow/ApplicationMain.h"

#include "engine/Registered.h"
#include "engine/Object.h"
#include "persist/GameSave.h"

ApplicationMain* ApplicationMain::Instance() { return engine::Registered<ApplicationMain>::Get(); }

void ApplicationMain::Start() {
    engine::Registered<ApplicationMain>::Replace(this);
    stateMachine = std::make_unique<StateMachines::Application::ApplicationStateMachine>();
    GameSave& save = GameSave::Instance();
    save.SetLastGameTime(save.GameTime());
}

void ApplicationMain::Update(float deltaTime) {
    if (stateMachine) stateMachine->Update(deltaTime);
}

void ApplicationMain::OnDestroy() {
    engine::Registered<ApplicationMain>::Withdraw(this);
}
