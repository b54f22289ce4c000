#include "app/GameComponents.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "board/FitNode.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/ScaleTween.h"
#include "engine/Audio.h"
#include "engine/DelayCall.h"
#include "engine/Resources.h"
#include "flow/ApplicationMain.h"
#include "platform/CallAndroid.h"
#include "platform/DesktopHost.h"
#include "platform/MacGetParam.h"
#include "platform/MiniGameADSDK.h"
#include "platform/QXAdAggregate.h"
#include "platform/QXTools.h"
#include "platform/SDKTool.h"
#include "platform/ScreenshotShare.h"
#include "props/PropManager.h"
#include "props/UI_PalettePanel.h"
#include "ui/AdDemos.h"
#include "ui/BackKey.h"
#include "ui/BasicTween.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_About.h"
#include "ui/UI_Challenge.h"
#include "ui/UI_DevTools.h"
#include "ui/UI_Game.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_Help.h"
#include "ui/UI_Language.h"
#include "ui/UI_Leaderboard.h"
#include "ui/UI_Licences.h"
#include "ui/UI_LoadTips.h"
#include "ui/UI_Lobby.h"
#include "ui/UI_LoginPage.h"
#include "ui/UI_Manor.h"
#include "ui/UI_Pause.h"
#include "ui/UI_Prompt.h"
#include "ui/UI_QuitConfirm.h"
#include "ui/UI_Rank.h"
#include "ui/UI_Reward.h"
#include "ui/UI_Setting.h"
#include "ui/UI_Shop.h"
#include "ui/UI_SignIn.h"
#include "ui/UI_Upgrade.h"

using engine::ComponentRegistry;

void RegisterGameComponents() {
    ComponentRegistry::Register<engine::AudioSource>("AudioSource");
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<CallAndroid>("CallAndroid");
    ComponentRegistry::Register<DesktopVideoOverlay>("DesktopVideoOverlay");
    ComponentRegistry::Register<ApplicationMain>("ApplicationMain");
    ComponentRegistry::Register<UI_LoginPage>("UI_LoginPage");
    ComponentRegistry::Register<UI_Lobby>("UI_Lobby");
    RegisterDialogComponents();
    RegisterRoundScreenComponents();
    RegisterBoardComponents();
    RegisterBallComponents();
    RegisterPropComponents();
    RegisterServiceComponents();
}

void RegisterServiceComponents() {
    ComponentRegistry::Register<SDKTool>("SDKTool");
    ComponentRegistry::Register<QXAdAggregate>("QXAdAggregate");
    ComponentRegistry::Register<QXTools>("QXTools");
    ComponentRegistry::Register<MiniGameADSDK>("MiniGameADSDK");
    ComponentRegistry::Register<ScreenshotShare>("ScreenshotShare");
    ComponentRegistry::Register<MacGetParam>("MacGetParam");
}

void RegisterBoardComponents() {
    ComponentRegistry::Register<GridManager>("GridManager");
    ComponentRegistry::Register<Grid>("Grid");
    ComponentRegistry::Register<FitNode>("FitNode");
    ComponentRegistry::Register<ScaleTween>("ScaleTween");
}

void RegisterBallComponents() {
    ComponentRegistry::Register<Ball>("Ball");
    ComponentRegistry::Register<BallManager>("BallManager");
    ComponentRegistry::Register<BallPopEffect>("BallPopEffect");
}

void RegisterPropComponents() {
    ComponentRegistry::Register<PropManager>("PropManager");
    ComponentRegistry::Register<UI_PalettePanel>("UI_PalettePanel");
}

void RegisterDialogComponents() {
    ComponentRegistry::Register<UI_Help>("UI_Help");
    ComponentRegistry::Register<UI_Prompt>("UI_Prompt");
    ComponentRegistry::Register<UI_Reward>("UI_Reward");
    ComponentRegistry::Register<UI_Setting>("UI_Setting");
    ComponentRegistry::Register<UI_SignIn>("UI_SignIn");
    ComponentRegistry::Register<UI_Leaderboard>("UI_Leaderboard");
    ComponentRegistry::Register<UI_Manor>("UI_Manor");
    ComponentRegistry::Register<BasicTween>("BasicTween");
    ComponentRegistry::Register<UseForDelayTime>("UseForDelayTime");
    ComponentRegistry::Register<AndroidBackClick>("AndroidBackClick");
    ComponentRegistry::Register<UI_Shop>("UI_Shop");
    ComponentRegistry::Register<UI_About>("UI_About");
    ComponentRegistry::Register<UI_Licences>("UI_Licences");
    ComponentRegistry::Register<UI_DevTools>("UI_DevTools");
    ComponentRegistry::Register<QXAdAggregateExample>("QXAdAggregateExample");
    ComponentRegistry::Register<QXSDKExample>("QXSDKExample");
    ComponentRegistry::Register<UI_Rank>("UI_Rank");
    ComponentRegistry::Register<UI_QuitConfirm>("UI_QuitConfirm");
    ComponentRegistry::Register<UI_Language>(UI_Language::kName);
    ComponentRegistry::Register<UI_Challenge>(UI_Challenge::kName);
}

void RegisterRoundScreenComponents() {
    ComponentRegistry::Register<UI_Game>("UI_Game");
    ComponentRegistry::Register<UI_Pause>("UI_Pause");
    ComponentRegistry::Register<UI_GameOver>("UI_GameOver");
    ComponentRegistry::Register<UI_Upgrade>("UI_Upgrade");
    ComponentRegistry::Register<UI_LoadTips>("UI_LoadTips");
}
