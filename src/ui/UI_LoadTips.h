#pragma once
#include "engine/GameEvent.h"
#include "persist/GameModel.h"
#include "ui/AUIBase.h"

// Before a mode with a saved round starts: continue that round, or start anew (which drops
// it), or stay in the lobby.
class UI_LoadTips : public AUIBase {
public:
    // Receives (isLoad, mode); called at most once.
    GameEvent<bool, GameModel> onGameStart;
    GameModel model = GameModel::Arder9x9;

    // Also reads the saved board of the mode set up: one that cannot be continued is
    // offered only as a new round, with a word why.
    void SetInfo(GameEvent<bool, GameModel> gameStart, GameModel gameModel);
    bool CanContinue() const { return canContinue; }
    void NewGame();
    void SaveGame();
    void Close() override;

    void Awake() override;
    // The lifecycle's Start() stays visible beside this screen's own Start(isLoad, mode).
    using AUIBase::Start;

private:
    void Start(bool isLoad, GameModel mode);
    void OfferContinue(bool offered);

    bool canContinue = true;
};
