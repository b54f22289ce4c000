// The two states that interrupt play with a screen of their own: the level-up pause and the
// game over.
#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flow/RoundStates.h"
#include "persist/GameSave.h"
#include "ui/UIManager.h"

#include "ui/UI_GameOver.h"
#include "ui/UI_Upgrade.h"

namespace StateMachines::Game {
namespace {
int32_t ModeIndex() { return static_cast<int32_t>(GameDefine::model) - 1; }
}  // namespace

void State_GameUpgrade::InitState() {
    Round::Instance().SetLevelUpSkipsDrop(true);
    GameLevel::Instance().UpgradeSuccessInit();
    bool waiting = false;
    if (auto* ui = UIManager::Open<UI_Upgrade>("UI_Upgrade")) {
        ui->onContinue = GameEvent<>::Bind(self<State_GameUpgrade>(), &State_GameUpgrade::GoMapEmpty);
        waiting = true;
    }
    // Without the level-up screen nobody could continue the round: it goes on at once.
    if (!waiting) {
        engine::Log::Warning("State_GameUpgrade: no level-up screen; the round goes on");
        GoMapEmpty();
    }
}

void State_GameUpgrade::GoMapEmpty() { GoTo(std::make_shared<State_GameAddObstacle>()); }

void State_GameUpgrade::ExitState() {
    if (auto* manager = UIManager::Instance()) manager->CloseUI("UI_Upgrade");
}

void State_GameOver::InitState() {
    GameSave& save = GameSave::Instance();
    if (save.GameTime() <= 2147399999) {
        const int32_t minutes = static_cast<int32_t>(engine::Time::realtimeSinceStartup() / 60);
        save.SetGameTime(save.LastGameTime() + minutes);
    }
    if (auto* ui = UIManager::Open<UI_GameOver>("UI_GameOver")) {
        if (auto* scene = engine::Scene::Current())
            if (engine::Node* top = scene->root()->FindChild("Canvas1")) ui->node()->SetParent(top);
        auto me = self<State_GameOver>();
        ui->SetEvent(GameEvent<>::Bind(self<RoundPhase>(), &RoundPhase::GoLobby),
                     GameEvent<>::Bind(me, &State_GameOver::ReStart), GameEvent<>::Bind(me, &State_GameOver::ReLive));
    } else {
        engine::Log::Warning("State_GameOver: no game-over screen");
    }
    // The lost board with the revival state the screen settled on: a later continue offers
    // the same choice again, never a revival already spent.
    SaveLostRound();
}

void State_GameOver::ReStart() {
    Round::Instance().ClearSavedRound();
    GameSave::Instance().SetReliveState(ModeIndex(), 0);
    if (stateMachine) stateMachine->isLoad = false;
    GoTo(std::make_shared<State_GameInit>());
}

void State_GameOver::ReLive() {
    // The spent revival is committed only with the revived round it buys.
    BeginTurn();
    if (stateMachine) stateMachine->isLoad = false;
    GameSave& save = GameSave::Instance();
    if (save.ReliveState(ModeIndex()) == 0) save.SetReliveState(ModeIndex(), 1);
    GoTo(std::make_shared<State_GameInit>());
}

void State_GameOver::ExitState() {
    if (auto* manager = UIManager::Instance()) manager->CloseUI("UI_GameOver");
}

}  // namespace StateMachines::Game
