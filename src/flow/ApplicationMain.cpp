#include "flow/ApplicationMain.h"

#include "engine/Object.h"
#include "persist/GameSave.h"

namespace {
engine::Ref<ApplicationMain>& Registered() {
    static engine::Ref<ApplicationMain> instance;
    return instance;
}
}  // namespace

ApplicationMain* ApplicationMain::Instance() { return Registered().get(); }

void ApplicationMain::Start() {
    Registered() = this;
    stateMachine = std::make_unique<StateMachines::Application::ApplicationStateMachine>();
    GameSave& save = GameSave::Instance();
    save.SetLastGameTime(save.GameTime());
}

void ApplicationMain::Update(float deltaTime) {
    if (stateMachine) stateMachine->Update(deltaTime);
}

void ApplicationMain::OnDestroy() {
    if (Registered().get() == this) Registered() = nullptr;
}
