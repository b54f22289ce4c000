#pragma once
#include <cstdint>

#include "persist/GameModel.h"

// The settings of the round being played, rewritten when the lobby starts a mode, when a
// level is gained and when a round starts or restarts.
class GameDefine {
public:
    static inline GameModel model = GameModel::Arder9x9;
    static inline int32_t mapRowCount = 9;
    static inline int32_t mapColumnCount = 9;
    static inline int32_t obstacleTypeCount = 3;
    static inline int32_t obstacleCount = 2;
    static inline int32_t removeBallCount = 5;
    static inline int32_t gameOverGridCount = 3;

    static constexpr int32_t removeBallGold = 5;
    static constexpr int32_t movePropGold = 5;
    static constexpr int32_t repealPropGold = 5;
    // Cap of the play-time counter, below the 32-bit maximum on purpose.
    static constexpr int32_t intMax = 2147400000;

    static int32_t gameStepNumber() { return gameStepNumber_; }
    static void SetGameStepNumber(int32_t value) { gameStepNumber_ = value; }
    static int32_t lastStepNumber() { return lastStepNumber_; }
    static void SetLastStepNumber(int32_t value) { lastStepNumber_ = value; }
    static int32_t freezeStepsNumber() { return freezeStepsNumber_; }
    // Also raises the board's freezeStepsChanged, which the in-game display shows.
    static void SetFreezeStepsNumber(int32_t value);

    // Applies the board settings of a mode at the current level.
    static void Init(GameModel gameModel);
    // Re-reads the colour count, drop size and game-over threshold for a restored level.
    static void LoadSaveUpdateNums();

    // Erases the saved round of the mode named by the last GameSave::SaveInit and starts the
    // step counters and the level again, as for a round that was never played.
    static void ClearSavedRound();

    // Back to the values of a fresh process (tests).
    static void Reset();

private:
    static inline int32_t gameStepNumber_ = 0;
    static inline int32_t lastStepNumber_ = 0;
    static inline int32_t freezeStepsNumber_ = 0;
};
