#pragma once
#include <cstdint>

namespace engine {

// One stream of random numbers: SplitMix64, a 64-bit state moved on by a fixed odd step and
// mixed into each number. It and its mapping to ranges are the game's own, plain integer
// arithmetic, so a stream started from a seed gives the same numbers on every compiler,
// standard library and platform (the desktop, the headless runs and the browser alike).
class RandomStream {
public:
    explicit constexpr RandomStream(uint64_t state = 0) : state_(state) {}

    constexpr uint64_t Next() {
        uint64_t z = state_ += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A uniform number in [0, n); 0 when n is 0. The few numbers above the last whole multiple
    // of n are drawn again, so no value comes up more often than another.
    constexpr uint64_t Below(uint64_t n) {
        if (n == 0) return 0;
        const uint64_t rejected = (0 - n) % n;  // 2^64 mod n
        for (;;)
            if (const uint64_t drawn = Next(); drawn >= rejected) return drawn % n;
    }

    // A uniform integer in [min, max); min when the range is empty.
    constexpr int Range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
        return static_cast<int>(int64_t{min} + static_cast<int64_t>(Below(span)));
    }

    // The whole state: a stream set to a state it had goes on with the same numbers.
    constexpr uint64_t state() const { return state_; }
    constexpr void SetState(uint64_t state) { state_ = state; }

private:
    uint64_t state_;
};

}  // namespace engine
