#pragma once
#include "flow/GameEvent.h"
#include "ui/AUIBase.h"

// The in-game display ("UI_Game", or "UI_Game_Long" on tall screens).
class UI_Game : public AUIBase {
public:
    static UI_Game* Instance();
    // The way back to the lobby, given by the round.
    void SetBackToLobby(GameEvent<> backToLobby) { onBackToLobby = std::move(backToLobby); }
    void BackToLobby();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    GameEvent<> onBackToLobby;
};
