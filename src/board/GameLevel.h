#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "persist/GameModel.h"

// The level rules: the tables that turn a level into board settings, the score multiple of a
// level and when a level is gained. The level itself and its progress are the round's
// (board/Round); the lookups read them there.
class GameLevel {
public:
    static GameLevel& Instance();

    static constexpr std::array<int32_t, 6> arderObstacleTypeCountArr{3, 3, 4, 5, 6, 7};
    static constexpr std::array<int32_t, 9> obstacleTypeCountArr{4, 4, 5, 5, 6, 6, 7, 7, 7};
    static constexpr std::array<int32_t, 9> obstacleCountArr{2, 2, 3, 3, 4, 4, 5, 5, 6};
    static constexpr std::array<int32_t, 9> upgradeBallCountArr{9, 14, 19, 24, 29, 34, 34, 34, 34};

    // The round's level (Round::State().level).
    int32_t CurLevel() const;

    int32_t GetArderObstacleTypeCount() const { return Lookup(arderObstacleTypeCountArr, CurLevel()); }
    int32_t GetObstacleTypeCount() const { return Lookup(obstacleTypeCountArr, CurLevel()); }
    int32_t GetObstacleCount() const { return Lookup(obstacleCountArr, CurLevel()); }
    int32_t GetUpgradeBallCount() const { return Lookup(upgradeBallCountArr, CurLevel()); }
    // The balls to remove in a level to gain the next one.
    static int32_t UpgradeBallCountAt(int32_t level) { return Lookup(upgradeBallCountArr, level); }

    // The balls of every preview and drop: three in the Arder9x9 and the special mode, and in
    // the classic modes as many as the level's entry of the drop table. The one rule for them.
    static int32_t BallsPerDrop(GameModel mode, int32_t level);
    // ... for the mode being played at the round's level.
    int32_t BallsPerDrop() const;

    // CurLevel × 0.2 + 1 in single precision: the score multiple of the level.
    float GetScoreMultiple() const;
    // Gains a level when enough balls went in this one and applies the new level's board
    // settings; false (and nothing changes) otherwise.
    bool UpgradeSuccess();
    // The level-up pause has begun: the count starts again and the gain is no longer pending.
    void UpgradeSuccessInit();
    // A fresh round plays with the level-1 colour count and game-over threshold of its mode,
    // whatever level the previous round reached.
    static void ApplyLevelOneSettings();

private:
    // The entry at a level, clamped to the table's last entry (and to its first, should a
    // stored level ever read below zero).
    template <size_t N>
    static int32_t Lookup(const std::array<int32_t, N>& table, int32_t level) {
        if (level < 0) return table[0];
        return level < static_cast<int32_t>(N) ? table[static_cast<size_t>(level)] : table[N - 1];
    }
};
