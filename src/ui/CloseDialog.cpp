#include "ui/CloseDialog.h"

#include "engine/GameEvent.h"
#include "engine/Node.h"
#include "ui/AUIBase.h"
#include "ui/DialogFade.h"
#include "ui/UIManager.h"

void CloseDialog(AUIBase& screen, const std::string& name) {
    if (!screen.IsAlive()) return;
    GameEvent<> close = screen.onClose;
    screen.onClose = {};
    close.Invoke();
    // The callback may already have closed the screen (the lobby closes its side screens).
    if (!screen.IsAlive()) return;
    engine::Node* self = screen.node();
    LeaveFadingPicture(*self);
    auto* manager = UIManager::Instance();
    if (manager && manager->OpenScreen(name) == self)
        manager->CloseUI(name);
    else
        engine::Node::Destroy(self);
}
