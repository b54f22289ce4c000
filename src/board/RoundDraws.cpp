#include "board/RoundDraws.h"

#include "engine/Random.h"
#include "meta/ChallengeCode.h"

namespace {
// Keeps the stream of fresh seeds apart from the screens' stream that --seed starts too.
constexpr uint64_t kSeedsApart = 0x5EED5EED5EED5EEDull;
}  // namespace

void RoundDraws::Start(uint64_t seed) { Resume(seed, seed); }

void RoundDraws::Resume(uint64_t seed, uint64_t state) {
    seed_ = seed;
    Round().SetState(state);
}

engine::RandomStream& RoundDraws::Seeds() {
    static engine::RandomStream stream{engine::Random::DeviceSeed()};
    return stream;
}

uint64_t RoundDraws::FreshSeed() { return Seeds().Next() >> (64 - ChallengeCode::kSeedBits); }

void RoundDraws::SeedFreshSeeds(uint64_t seed) { Seeds().SetState(seed ^ kSeedsApart); }
