#pragma once
#include <cstdint>

#include "persist/GameModel.h"

// The settings of the mode being played, rewritten when the lobby starts a mode, when a
// level is gained and when a round starts or restarts, and the game's constants. What the
// round itself holds (its score, level, freeze and steps) is the round's (board/Round).
class GameDefine {
public:
    static inline GameModel model = GameModel::Arder9x9;
    static inline int32_t mapRowCount = 9;
    static inline int32_t mapColumnCount = 9;
    static inline int32_t obstacleTypeCount = 3;
    static inline int32_t removeBallCount = 5;
    static inline int32_t gameOverGridCount = 3;
    // The balls of a drop are no setting: GameLevel::BallsPerDrop gives them.

    static constexpr int32_t removeBallGold = 5;
    static constexpr int32_t movePropGold = 5;
    static constexpr int32_t repealPropGold = 5;
    // Cap of the play-time counter, below the 32-bit maximum on purpose.
    static constexpr int32_t intMax = 2147400000;

    // Applies the board settings of a mode at the current level; a special round also takes
    // its steps from the store, and no drop is frozen yet.
    static void Init(GameModel gameModel);
    // Re-reads the colour count and game-over threshold for a restored level.
    static void LoadSaveUpdateNums();

    // Back to the values of a fresh process (tests).
    static void Reset();
};
