#include "ui/UI_Game.h"

#include "board/GameDefine.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {
engine::Ref<UI_Game>& Registered() {
    static engine::Ref<UI_Game> instance;
    return instance;
}
const char* ModeTitle(GameModel model) {
    switch (model) {
        case GameModel::Arder9x9: return "挑战模式 9×9";
        case GameModel::Classic9x9: return "经典模式 9×9";
        case GameModel::Classic7x7: return "经典模式 7×7";
        case GameModel::Special: return "特殊模式";
        default: return "";
    }
}
}  // namespace

UI_Game* UI_Game::Instance() { return Registered().get(); }

void UI_Game::Awake() {
    if (!Registered()) Registered() = this;
    BindButton("BG/PauseBtn", [this] {
        PlayButtonSound("normal_btn");
        BackToLobby();
    });
    if (auto* title = FindComponent<engine::Text>("BG/ModeText")) title->SetText(ModeTitle(GameDefine::model));
}

void UI_Game::OnEnable() {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGMSound("game_bgm");
}

void UI_Game::OnDestroy() {
    if (Registered().get() == this) Registered() = nullptr;
}

void UI_Game::BackToLobby() {
    GameEvent<> back = onBackToLobby;
    onBackToLobby = {};
    if (auto* manager = UIManager::Instance()) manager->CloseUI(manager->GameScreenName());
    back.Invoke();
}
