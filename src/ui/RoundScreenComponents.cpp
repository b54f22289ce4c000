#include "ui/RoundScreenComponents.h"

#include "engine/Resources.h"
#include "ui/UI_Game.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_LoadTips.h"
#include "ui/UI_Pause.h"
#include "ui/UI_Upgrade.h"

void RegisterRoundScreenComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UI_Game>("UI_Game");
    ComponentRegistry::Register<UI_Pause>("UI_Pause");
    ComponentRegistry::Register<UI_GameOver>("UI_GameOver");
    ComponentRegistry::Register<UI_Upgrade>("UI_Upgrade");
    ComponentRegistry::Register<UI_LoadTips>("UI_LoadTips");
}
