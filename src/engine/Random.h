#pragma once
#include <cstdint>

#include "engine/RandomStream.h"

namespace engine {

// The draws that decide nothing a player could replay: the share's title, the level-up bonus,
// the game-over reward, a button's shake. A round's own draws come from a stream of the round
// (board/RoundDraws), so no draw here ever shifts them. Started from the device unless a run
// asks for a seed (scripts, tests, benchmarks).
class Random {
public:
    // A uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static void Seed(uint64_t seed) { Stream().SetState(seed); }
    static void SeedFromDevice() { Stream().SetState(DeviceSeed()); }
    // 64 bits from the device's own source of randomness.
    static uint64_t DeviceSeed();

private:
    static RandomStream& Stream() {
        static RandomStream stream{DeviceSeed()};
        return stream;
    }
};

}  // namespace engine
