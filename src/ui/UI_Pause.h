#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "ui/AUIBase.h"

namespace engine {
class Node;
class Text;
class Toggle;
}  // namespace engine

// The round's pause: the round's code, continue, restart after a confirmation, save and leave
// for the lobby, free gold, the music, sound and vibration switches, and the shares to friends
// and of a screenshot.
class UI_Pause : public AUIBase {
public:
    GameEvent<> onRestart;
    GameEvent<> onGoLobby;
    GameEvent<> onCloseGame;

    void SetInfo();
    void SetEvent(GameEvent<> restart, GameEvent<> goLobby, GameEvent<> closeUI);

    void Continue();
    void Restart();
    void CancelRestart();
    void ConfirmRestart();
    void SaveAndExit();
    void FreeGold();

    // The host's messages
    void RewardGold(const std::string& flag);
    void VideoPass();

    void Awake() override;
    // Shows the round's code, each time the pause opens.
    void OnEnable() override;

private:
    engine::Toggle* BindSwitch(const std::string& path, bool on, void (*store)(bool));
    void ShowRestartHint(bool shown);
    void MoveUnder(const char* canvas);
    void CloseSelf();

    engine::Text* saveBtnText = nullptr;
    engine::Node* restartHint = nullptr;
    engine::Node* restartBackdrop = nullptr;
};
