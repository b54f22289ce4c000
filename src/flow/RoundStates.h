#pragma once
#include "flow/GameStateMachine.h"

namespace StateMachines::Game {

// The phases of one round, each a state of the round machine. No phase works per frame:
// each one, on entry, sets the managers and screens up for its step and hands them callbacks
// bound to its go operations; the managers call back when the step is over, and a callback
// of a phase that is no longer running does nothing.
class RoundPhase : public AState {
public:
    // The way back to the lobby: the state lets go of its screen, the board is put away and
    // the round ends.
    void GoLobby();
    // A fresh round of the same mode.
    virtual void ReStart();
};

// Opens the in-game display, builds the board and empties the ball pool.
class State_GameInit : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameInit"; }
    void GoNext();

protected:
    void InitState() override;
};

// Continues the saved round, or starts a new one with its first drop.
class State_GameStart : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameStart"; }
    void GoNext();
    void GoMoveBall();

protected:
    void InitState() override;
};

// Drops the preview onto random free cells, unless the drop is frozen.
class State_GameAddObstacle : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameAddObstacle"; }
    void GoNext();
    void GoGameMove();

protected:
    void InitState() override;
};

// Waits for the player's move.
class State_GameMoveBall : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameMoveBall"; }
    void GoNext();
    void GoMapEmpty();

protected:
    void InitState() override;
};

// Looks for lines at the moved ball or at the dropped balls, and lets the board decide.
class State_GameRemoveBall : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameRemoveBall"; }
    void CheckLines();
    void RemoveChangeBall();
    void GoAddObstacle();
    void GoMoveBall();
    void GoGameOver();
    void GoUpgrade();

protected:
    void InitState() override;
};

// The level-up screen; the drop after it is skipped.
class State_GameUpgrade : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameUpgrade"; }
    void GoMapEmpty();
    // The screen goes when the round leaves without it (a restart or the way to the lobby
    // from the pause screen); its own continue has closed it already.
    void ExitState() override;

protected:
    void InitState() override;
};

// The records, the relive offer, restart and the way back.
class State_GameOver : public RoundPhase {
public:
    std::string_view Name() const override { return "State_GameOver"; }
    void ReStart() override;
    void ReLive();
    void ExitState() override;

protected:
    void InitState() override;
};

}  // namespace StateMachines::Game
