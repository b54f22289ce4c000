#include "flow/ApplicationMain.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Registered.h"
#include "persist/GameSave.h"
#include "platform/GameCenterManager.h"
#include "platform/SDKTool.h"

ApplicationMain* ApplicationMain::Instance() { return engine::Registered<ApplicationMain>::Get(); }

void ApplicationMain::Start() {
    engine::Registered<ApplicationMain>::Replace(this);
    stateMachine = std::make_unique<StateMachines::Application::ApplicationStateMachine>();
    GameCenterManager::Instance().SetGameCenterInitCallBack(GameCenterSign([](bool signedIn) {
        engine::Log::Info(signedIn ? "game service: sign-in succeeded" : "game service: sign-in failed");
    }));
    // The advertising service's parameters need nothing from the game.
    if (auto* sdk = SDKTool::Instance()) sdk->SetQXInfCallBack(GameEvent<>([] {}));
    GameSave& save = GameSave::Instance();
    save.SetLastGameTime(save.GameTime());
}

void ApplicationMain::Update(float deltaTime) {
    if (stateMachine) stateMachine->Update(deltaTime);
}

void ApplicationMain::OnDestroy() { engine::Registered<ApplicationMain>::Withdraw(this); }
