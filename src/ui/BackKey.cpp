#include "ui/BackKey.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/CallAndroid.h"
#include "platform/HostDialog.h"
#include "ui/UIManager.h"

namespace {
// What the back key presses on a screen, the parts that lie on top first: the first control
// of the list that is up and takes taps is pressed. A screen at the bottom of the game leaves
// it when nothing of it is left to close.
struct BackButtons {
    const char* screen;
    std::vector<const char*> controls;
    bool leavesGame = false;
};

const std::vector<BackButtons>& Table() {
    static const std::vector<BackButtons> table = {
        {"UI_LoginPage", {"obj_suitAge/Panel/btn_sure"}, true},
        {"UI_Lobby", {"Spr_health_notice/Spr_notice_bg/btn_notice_sure"}, true},
        {"UI_Setting", {"BG/CloseBtn"}},
        {"UI_Language", {"BG/CloseBtn"}},
        {"UI_About", {"BG/CloseBtn"}},
        {"UI_Help", {"GoBack"}},
        {"UI_SignIn", {"BG/CloseBtn"}},
        {"UI_Leaderboard", {"BG/CloseBtn"}},
        {"UI_Rank", {"BG/btn_close"}},
        // A notice without a question has only its one button, which closes it.
        {"UI_Prompt", {"BG/CancleBtn", "BG/SureBtn"}},
        {"UI_Manor",
         {"BG/PomptReward/BG/SureBtn", "BG/BuySeed/BG/CancleBtn", "BG/BuySeed/BG/gameGetPanel/SureBtn",
          "BG/SeedStore/BG/GoBack", "CloseBtn"}},
        {"UI_Shop",
         {"PreviewPanel/Skin_0/Button", "PreviewPanel/Skin_1/Button", "PreviewPanel/Skin_2/Button",
          "PreviewPanel/Skin_3/Button", "CloseBtn"}},
        {"UI_Reward", {"BG/btn_close"}},
        {"UI_Game", {"BG/PauseBtn"}},
        {"UI_Pause", {"BG/RestartHintBg/btn_make_cancle", "BG/ContinueBtn"}},
        {"UI_LoadTips", {"BG/CloseBtn"}},
        // The level-up and game-over screens have no close button: the way on is their back.
        {"UI_Upgrade", {"BG/ContinueBtn"}},
        {"UI_GameOver", {"BG/GoBackBtn"}},
        {"UI_PalettePanel", {"BG/CloseBtn"}},
        {"UI_QuitConfirm", {"BG/CancelBtn"}},
        {"UI_Licences", {"BG/CloseBtn"}},
        {"UI_DevTools", {"BG/CloseBtn"}},
        {"UI_Challenge", {"BG/CloseBtn"}},
    };
    return table;
}

const BackButtons* ButtonsOf(const std::string& screen) {
    for (const BackButtons& entry : Table())
        if (screen == entry.screen) return &entry;
    return nullptr;
}

// Presses the first control of the list that is up and takes taps; false when none does.
bool PressFirst(engine::Node& screen, const BackButtons& entry) {
    for (const char* path : entry.controls) {
        engine::Node* node = screen.Find(path);
        auto* control = node && node->activeInHierarchy() ? node->GetComponent<engine::Clickable>() : nullptr;
        if (!control || !control->enabled() || !control->interactable) continue;
        engine::Log::Info("back key: " + screen.name() + "/" + path);
        control->Click();
        return true;
    }
    return false;
}
}  // namespace

void AndroidBackClick::Update(float /*deltaTime*/) {
    auto* scene = engine::Scene::Current();
    if (!scene || !scene->backPressedThisFrame()) return;
    if (CloseTopHostPage()) return;
    auto* manager = UIManager::Instance();
    const std::vector<engine::Node*> screens =
        manager ? manager->OpenScreensInDrawingOrder() : std::vector<engine::Node*>{};
    if (!screens.empty()) {
        engine::Node& top = *screens.back();
        const BackButtons* entry = ButtonsOf(top.name());
        if (!entry) {
            engine::Log::Warning("back key: no rule for " + top.name() + ", so nothing closes");
            return;
        }
        if (PressFirst(top, *entry)) return;
        if (!entry->leavesGame) {
            engine::Log::Info("back key: nothing of " + top.name() + " can close now");
            return;
        }
    }
    engine::Log::Info("back key: nothing is left to close; the host is asked to leave the game");
    if (auto* bridge = CallAndroid::Instance()) bridge->Call_AppQuit();
}
