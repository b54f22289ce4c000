#include "platform/HostDialog.h"

#include <algorithm>
#include <iterator>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace {
// Owns the page's button handlers, so they die with the page.
class HostDialogPage : public engine::Behaviour {};

void SetText(engine::Node* page, const std::string& path, const std::string& text) {
    if (engine::Node* node = page->Find(path))
        if (auto* label = node->GetComponent<engine::Text>()) label->SetText(text);
}

void Bind(engine::Node* page, HostDialogPage* owner, const std::string& path, std::function<void()> handler) {
    engine::Node* node = page->Find(path);
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The page answers once: a second tap before it is gone finds it closing.
    button->AddListener(owner, [page, handler = std::move(handler)] {
        if (page->pendingDestroy()) return;
        engine::Node::Destroy(page);
        if (handler) handler();
    });
}
}  // namespace

engine::Node* ShowHostDialog(const std::string& name, const HostDialogTexts& texts, std::function<void()> onOk,
                             std::function<void()> onCancel) {
    engine::Node* root = engine::Scene::Current() ? engine::Scene::Current()->root() : nullptr;
    if (!root) return nullptr;
    engine::Node* page = engine::Resources::Instantiate("Platform/HostDialog", root);
    if (!page) {
        engine::Log::Error("desktop host: the page Platform/HostDialog is missing");
        return nullptr;
    }
    page->SetName(name);
    auto* owner = page->AddComponent<HostDialogPage>();
    SetText(page, "Panel/Title", texts.title);
    SetText(page, "Panel/Message", texts.message);
    SetText(page, "Panel/OkBtn/Text", texts.okText);
    SetText(page, "Panel/CancelBtn/Text", texts.cancelText);
    Bind(page, owner, "Panel/OkBtn", std::move(onOk));
    Bind(page, owner, "Panel/CancelBtn", std::move(onCancel));
    if (texts.cancelText.empty()) {
        if (engine::Node* cancel = page->Find("Panel/CancelBtn")) cancel->SetActive(false);
        if (engine::Node* ok = page->Find("Panel/OkBtn")) ok->SetLocalPosition({0, ok->localPosition().y, 0});
    }
    return page;
}

bool CloseTopHostPage() {
    engine::Node* root = engine::Scene::Current() ? engine::Scene::Current()->root() : nullptr;
    if (!root) return false;
    for (size_t i = root->childCount(); i-- > 0;) {
        engine::Node* page = root->child(i);
        const bool hostPage =
            page->name() == "HostVideo" ||
            std::find(std::begin(kHostPageNames), std::end(kHostPageNames), page->name()) != std::end(kHostPageNames);
        if (!hostPage || !page->activeInHierarchy() || page->pendingDestroy()) continue;
        for (const char* path : {"Panel/CancelBtn", "Panel/CloseBtn", "Panel/OkBtn"}) {
            engine::Node* node = page->Find(path);
            auto* button = node && node->activeInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
            if (!button || !button->interactable) continue;
            button->Click();
            return true;
        }
        // Kept up all the same: the back key must not reach the game through a page over it.
        engine::Log::Warning("desktop host: the page " + page->name() + " has no button to close it");
        return true;
    }
    return false;
}
