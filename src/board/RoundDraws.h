#pragma once
#include <cstdint>

#include "engine/RandomStream.h"

// The draws that decide a round: the colours of its balls, the cells they drop on, its special
// balls (kind, place, bomb variant, what they spread to, split into or curse) and the props
// play grants. They come from one stream of the round's own, started from the round's seed,
// and nothing else draws from it, so the same seed and the same moves drop the same balls on
// every platform and in every build, whatever screens are opened in between. The stream's
// state is saved with the round, so a continued round goes on with the draws it would have had.
//
// Every round has a seed: a challenge's comes from its code, any other round's is fresh, drawn
// from a stream of seeds that a run's --seed starts (a script's rounds are the same each run).
class RoundDraws {
public:
    // A uniform integer in [min, max) from the round's stream; min when the range is empty.
    static int Range(int min, int max) { return Round().Range(min, max); }

    // A round begins from its seed.
    static void Start(uint64_t seed);
    // A saved round goes on where it was: its seed and the state of its stream then.
    static void Resume(uint64_t seed, uint64_t state);
    static uint64_t Seed() { return seed_; }
    static uint64_t State() { return Round().state(); }

    // A seed for a round that comes from no code, below 2^40 so that it fits one.
    static uint64_t FreshSeed();
    // Starts the stream of fresh seeds (a run's --seed, or the device's randomness).
    static void SeedFreshSeeds(uint64_t seed);

private:
    static engine::RandomStream& Round() {
        static engine::RandomStream stream;
        return stream;
    }
    static engine::RandomStream& Seeds();
    static inline uint64_t seed_ = 0;
};
