#pragma once
#include <algorithm>
#include <cstdint>

// The largest values the game itself produces. A stored number is read within these bounds
// whatever the file holds, and every gain saturates at them, so no count ever wraps.
namespace GameLimits {

inline constexpr int32_t kMaxGold = 999'999'999;
inline constexpr int32_t kMaxScore = 999'999'999;  // a round's score and a mode's best
inline constexpr int32_t kMaxLevel = 9'999;        // at 34 balls a level, far past any round
inline constexpr int32_t kMaxPropCount = 999;      // each temporary prop
// Drops still skipped: every freeze prop a player can hold, used at once, and a level gain.
inline constexpr int32_t kMaxFreezeSteps = kMaxPropCount + 1;
inline constexpr int32_t kMaxSeeds = 99;  // seeds held of one farm seed type
// The balls removed within a level read at most what the level needs (GameLevel); a
// skin reads as one whose pictures exist, else skin 0 (Ball::KnownSkin).

// value + amount, kept within 0..most.
constexpr int32_t AddWithin(int32_t value, int32_t amount, int32_t most) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount, 0, most));
}

}  // namespace GameLimits
