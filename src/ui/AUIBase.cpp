#include "ui/AUIBase.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

void AUIBase::Close() {
    GameEvent<> close = onClose;
    onClose = {};
    close.Invoke();
    if (IsAlive() && node()) node()->SetActive(false);
}

engine::Node* AUIBase::FindNode(const std::string& path) const {
    engine::Node* found = node() ? node()->Find(path) : nullptr;
    if (!found)
        engine::Log::Warning("screen " + (node() ? node()->name() : std::string("?")) + " has no element " + path);
    return found;
}

void AUIBase::BindButton(const std::string& path, std::function<void()> handler) {
    if (auto* button = FindComponent<engine::Button>(path)) button->AddListener(this, std::move(handler));
}

void AUIBase::SetNodeActive(const std::string& path, bool active) {
    if (auto* found = FindNode(path)) found->SetActive(active);
}
