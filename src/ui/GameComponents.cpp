/*
 * Fills the component registry in one call, so it has to run before prefabs that name these
 * components are instantiated. The shared and top-level components are registered here by name,
 * the rest by their own groups.
 */
#include "ui/GameComponents.h"

#include "board/BoardComponents.h"
#include "balls/BallComponents.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "flow/ApplicationMain.h"
#include "platform/CallAndroid.h"
#include "platform/DesktopHost.h"
#include "props/PropComponents.h"
#include "ui/DialogComponents.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/RoundScreenComponents.h"
#include "ui/UI_LoginPage.h"
#include "ui/UI_Lobby.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::AudioSource>("AudioSource");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<CallAndroid>("CallAndroid");
    ComponentRegistry::Register<DesktopVideoOverlay>("DesktopVideoOverlay");
    ComponentRegistry::Register<ApplicationMain>("ApplicationMain");
    ComponentRegistry::Register<UI_LoginPage>("UI_LoginPage");
    ComponentRegistry::Register<UI_Lobby>("UI_Lobby");
    // Dialogs, round screens, board, balls and props each keep their own list; a new component of
    // such a group belongs in that function.
    RegisterDialogComponents();
    RegisterRoundScreenComponents();
    RegisterBoardComponents();
    RegisterBallComponents();
    RegisterPropComponents();
}
