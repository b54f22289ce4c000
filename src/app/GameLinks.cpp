#include "app/GameLinks.h"

#include <string>

#include "balls/BallManager.h"
#include "balls/BoardBallOps.h"
#include "balls/SpecialEffects.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "platform/DesktopHost.h"
#include "platform/GameCenterManager.h"
#include "platform/HostBridge.h"
#include "platform/MacGetParam.h"
#include "platform/MiniGameADSDK.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_QuitConfirm.h"

namespace {

void ConnectSounds(SoundManager& sound, GridManager* board, BallManager* balls) {
    if (board) {
        board->sounds.lineRemoved.Connect(sound, [&sound](const std::string& clip) { sound.PlayBallSound(clip); });
        board->sounds.ballTakenAway.Connect(sound, [&sound] { sound.PlayVibration(); });
    }
    if (balls)
        balls->effectSound.Connect(sound, [&sound](const std::string& clip) { sound.PlaySpecialBallSound(clip); });
}

void ConnectScreens(UIManager& manager) {
    if (auto* chat = MiniGameADSDK::Instance())
        chat->onRewardedVideoFailed.Connect(
            manager, [&manager] { manager.FailMessage(engine::TextTable::Get("share.video_failed")); });
    // The desktop host asks before it leaves the game with the game's own question.
    if (auto* desktop = dynamic_cast<DesktopHost*>(HostBridge::Current()))
        desktop->askBeforeQuit.Connect(manager, [](GameEvent<> quit) { UI_QuitConfirm::Ask(std::move(quit)); });
    // The desktop's game service has no page of its own: its leaderboards are the game's screen.
    GameCenterManager::Instance().onShowLeaderboardUI.Connect(manager,
                                                              [&manager] { manager.GetUI("UI_Leaderboard", true); });
}

}  // namespace

void ConnectGameLayers(engine::Node& root) {
    // The board and the balls sleep until the first round shows them.
    auto* board = root.GetComponentInChildren<GridManager>(true);
    auto* balls = root.GetComponentInChildren<BallManager>(true);
    if (board) {
        board->ballOps = DefaultBoardBalls();
        SpecialEffects::ConnectSpecialEffects(*board);
    }
    if (auto* sound = SoundManager::Instance()) ConnectSounds(*sound, board, balls);
    if (auto* manager = UIManager::Instance()) ConnectScreens(*manager);
    // Fresh parameters may name other share pictures: the chat host's share menu follows them.
    auto* chat = MiniGameADSDK::Instance();
    if (auto* params = MacGetParam::Instance(); params && chat)
        params->onParamsReceived.Connect(*chat, [chat] { chat->randRightTopShare(); });
}
