#include "props/PropComponents.h"

#include "engine/Resources.h"
#include "props/PropManager.h"
#include "props/UI_PalettePanel.h"

void RegisterPropComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PropManager>("PropManager");
    ComponentRegistry::Register<UI_PalettePanel>("UI_PalettePanel");
}
