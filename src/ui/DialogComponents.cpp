/*
 * Ties the dialog screens and their small helper behaviours to the names under which the component
 * registry finds them, and holds the closing sequence for a dialog: callback first, removal
 * second.
 */
#include "ui/DialogComponents.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "flow/GameEvent.h"
#include "ui/BasicTween.h"
#include "ui/MotionHelpers.h"
#include "ui/UIManager.h"
#include "ui/UI_Help.h"
#include "ui/UI_Prompt.h"
#include "ui/UI_Reward.h"
#include "ui/UI_Setting.h"

void RegisterDialogComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UI_Help>("UI_Help");
    ComponentRegistry::Register<UI_Prompt>("UI_Prompt");
    ComponentRegistry::Register<UI_Reward>("UI_Reward");
    ComponentRegistry::Register<UI_Setting>("UI_Setting");
    ComponentRegistry::Register<BasicTween>("BasicTween");
    ComponentRegistry::Register<zhuan2>("zhuan2");
    ComponentRegistry::Register<CheckFrame>("CheckFrame");
    ComponentRegistry::Register<UseForDelayTime>("UseForDelayTime");
    ComponentRegistry::Register<AndroidBackClick>("AndroidBackClick");
    ComponentRegistry::Register<FitCheckpoint>("FitCheckpoint");
}

void CloseDialog(AUIBase& screen, const std::string& name) {
    if (!screen.IsAlive()) return;
    GameEvent<> close = screen.onClose;
    // Emptied before the call, so a callback that closes this dialog again does not fire a second
    // time.
    screen.onClose = {};
    close.Invoke();
    // The callback may already have closed the screen (the lobby closes its side screens).
    if (!screen.IsAlive()) return;
    engine::Node* self = screen.node();
    auto* manager = UIManager::Instance();
    // The node is compared, not just the name: if the manager has another dialog open under this
    // name, that one stays and only this node is destroyed.
    if (manager && manager->OpenScreen(name) == self)
        manager->CloseUI(name);
    else
        engine::Node::Destroy(self);
}
