#include "ui/UI_QuitConfirm.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {
std::string TextOf(const engine::Node& screen, const char* path) {
    const engine::Node* node = screen.Find(path);
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}
}  // namespace

void UI_QuitConfirm::Ask(GameEvent<> quit) {
    auto* question = UIManager::OpenOnTop<UI_QuitConfirm>(kName);
    if (!question) {
        // Nothing to ask with: the player still chose to leave.
        engine::Log::Warning("UI_QuitConfirm: the question cannot be shown; leaving without it");
        quit.Invoke();
        return;
    }
    // Over the round's dialogs too, which live on the upper canvas.
    if (engine::Scene* scene = engine::Scene::Current())
        if (engine::Node* upper = scene->root()->FindChild("Canvas1")) question->node()->SetParent(upper);
    question->node()->SetAsLastSibling();
    question->quit_.Set(std::move(quit));
}

std::optional<UI_QuitConfirm::Shown> UI_QuitConfirm::Open() {
    auto* manager = UIManager::Instance();
    engine::Node* screen = manager && manager->IsOpened(kName) ? manager->OpenScreen(kName) : nullptr;
    if (!screen) return std::nullopt;
    return Shown{TextOf(*screen, "BG/Question"), TextOf(*screen, "BG/ConfirmBtn/Text"),
                 TextOf(*screen, "BG/CancelBtn/Text")};
}

void UI_QuitConfirm::Awake() {
    BindButton("BG/ConfirmBtn", [this] { Confirm(); });
    BindButton("BG/CancelBtn", [this] { Cancel(); });
}

void UI_QuitConfirm::Confirm() {
    PlayButtonSound("normal_btn");
    engine::Log::Info("UI_QuitConfirm: the player leaves the game");
    OneShotSlot<> quit = std::move(quit_);
    CloseDialog(*this, kName);
    quit.Fire();
}

void UI_QuitConfirm::Cancel() {
    PlayButtonSound("btn_close");
    engine::Log::Info("UI_QuitConfirm: the player stays");
    CloseDialog(*this, kName);
}
