#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "persist/GameModel.h"
#include "persist/RoundState.h"

// The round being played. It owns the round's value (RoundState) but for its balls, which
// stand on the board's cells and in the preview strip, and these operations are the only way
// to change it: the managers, the screens and the states ask the round. balls/RoundValue reads
// the whole value, balls included, and puts a whole one back.
//
// It lives for the whole process, as the mode's settings do: the lobby clears a saved round
// and reads the special mode's steps before any board exists.
class Round {
public:
    static Round& Instance();

    // The round's value without its balls and its mode: State().board and .preview stay empty
    // (the balls are the board's and the ball manager's), and the mode is GameDefine's.
    const RoundState& State() const { return state_; }

    // A round is initialised: no points, no combo, not lost.
    void Begin();
    // Every field of `state` but its mode, board and preview becomes the round's (a round
    // continued from its save).
    void Put(const RoundState& state);
    // Erases the saved round of the mode named by the last GameSave::SaveInit, and the round
    // starts its level and the special mode's steps again, as one that was never played.
    void ClearSavedRound();
    // As in a fresh process (a new start of the game, tests).
    void Reset();

    // --- score ---
    void SetScore(int32_t score);
    // Adds a removal's points, within the score's bound; the new total.
    int32_t AddScore(int32_t points);

    // --- combo ---
    // One more removal step since the last drop; the new combo.
    int32_t CountCombo();
    // Balls really drop: the combo ends. The combo it reached.
    int32_t EndCombo();

    // --- level ---
    void SetLevel(int32_t level);
    void SetLevelBalls(int32_t levelBalls);  // balls removed in the level
    void CountLevelBall();                   // one ball more removed in it
    void SetLevelGainPending(bool pending);
    void SetLevelUpSkipsDrop(bool skips);

    // --- freeze ---
    // The drops still skipped; the in-game display's lock over the preview shows them.
    void SetFreezeSteps(int32_t steps);

    // --- temporary props (freeze, swap, palette) ---
    void SetTempProp(size_t index, int32_t count);
    void SetTempProps(const std::array<int32_t, RoundState::kTempProps>& counts);

    // --- the special mode's steps and live balls ---
    // The steps as the store keeps them (a special round about to be played).
    void LoadSpecialSteps();
    // A drop of the special mode: one step more.
    void CountSpecialDrop();
    // A special ball was drawn at this step.
    void MarkSpecialBallDrawn();
    // Sets both steps and stores both: the only writer of the steps' keys.
    void SetSpecialSteps(int32_t gameStep, int32_t lastSpecialStep);
    void SetSpecialCount(SpecialBallType kind, int32_t count);

    // --- the end ---
    void SetLost(bool lost);

private:
    Round() = default;

    RoundState state_;
};
