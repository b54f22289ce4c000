#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The level of the running round and the tables that turn a level into board settings.
class GameLevel {
public:
    static GameLevel& Instance();

    int32_t CurLevel = 1;
    bool IsUpgradeSuccess = false;
    int32_t CurLevelEliBalls = 0;

    static constexpr std::array<int32_t, 6> arderObstacleTypeCountArr{3, 3, 4, 5, 6, 7};
    static constexpr std::array<int32_t, 9> obstacleTypeCountArr{4, 4, 5, 5, 6, 6, 7, 7, 7};
    static constexpr std::array<int32_t, 9> obstacleCountArr{2, 2, 3, 3, 4, 4, 5, 5, 6};
    static constexpr std::array<int32_t, 9> upgradeBallCountArr{9, 14, 19, 24, 29, 34, 34, 34, 34};

    int32_t GetArderObstacleTypeCount() const { return Lookup(arderObstacleTypeCountArr); }
    int32_t GetObstacleTypeCount() const { return Lookup(obstacleTypeCountArr); }
    int32_t GetObstacleCount() const { return Lookup(obstacleCountArr); }
    int32_t GetUpgradeBallCount() const { return Lookup(upgradeBallCountArr); }

    // CurLevel × 0.2 + 1 in single precision: the score multiple of the level.
    float GetScoreMultiple() const;
    // Gains a level when enough balls went in this one and applies the new level's board
    // settings; false (and nothing changes) otherwise.
    bool UpgradeSuccess();
    // The level-up pause has begun: the count starts again and the gain is no longer pending.
    void UpgradeSuccessInit() {
        CurLevelEliBalls = 0;
        IsUpgradeSuccess = false;
    }
    // A fresh round plays with the level-1 colour count and game-over threshold of its mode,
    // whatever level the previous round reached.
    static void ApplyLevelOneSettings();

    // Level 1 of a fresh process (new rounds and tests).
    void Reset() {
        CurLevel = 1;
        IsUpgradeSuccess = false;
        CurLevelEliBalls = 0;
    }

private:
    // The entry at the current level, clamped to the table's last entry (and to its first,
    // should a stored level ever read below zero).
    template <size_t N>
    int32_t Lookup(const std::array<int32_t, N>& table) const {
        if (CurLevel < 0) return table[0];
        return CurLevel < static_cast<int32_t>(N) ? table[CurLevel] : table[N - 1];
    }
};
