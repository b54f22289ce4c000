#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of randomness for game code: unseeded by default, seedable for replays.
class Random {
public:
    // A uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> dist(min, max - 1);
        return dist(Engine());
    }
    static float Value01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    static void SeedFromDevice() { Engine().seed(std::random_device{}()); }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{std::random_device{}()};
        return engine;
    }
};

}  // namespace engine
