// The round's own stream: begun from a seed, resumed from a saved state, and out of reach of
// every other draw of the game.
#include <gtest/gtest.h>

#include <vector>

#include "board/RoundDraws.h"
#include "engine/Random.h"
#include "meta/ChallengeCode.h"

namespace {

std::vector<int> Colours(int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(RoundDraws::Range(0, 7));
    return drawn;
}

TEST(RoundDraws, ASeedDecidesTheDrawsWhateverTheScreensDraw) {
    RoundDraws::Start(424242);
    const std::vector<int> alone = Colours(12);
    RoundDraws::Start(424242);
    std::vector<int> withScreens;
    for (int i = 0; i < 12; ++i) {
        engine::Random::Range(0, 3);  // a level-up bonus, a share's title…
        withScreens.push_back(RoundDraws::Range(0, 7));
    }
    EXPECT_EQ(withScreens, alone);
    EXPECT_EQ(RoundDraws::Seed(), 424242u);
}

TEST(RoundDraws, AResumedRoundGoesOnWithTheDrawsItWouldHaveHad) {
    RoundDraws::Start(99);
    Colours(5);
    const uint64_t saved = RoundDraws::State();
    const std::vector<int> next = Colours(8);
    RoundDraws::Start(1);  // another round in between
    Colours(3);
    RoundDraws::Resume(99, saved);
    EXPECT_EQ(Colours(8), next);
    EXPECT_EQ(RoundDraws::Seed(), 99u);
}

TEST(RoundDraws, FreshSeedsFitACodeAndFollowTheRunsSeed) {
    RoundDraws::SeedFreshSeeds(7);
    std::vector<uint64_t> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(RoundDraws::FreshSeed());
        EXPECT_LT(first.back(), ChallengeCode::kSeedLimit);
    }
    RoundDraws::SeedFreshSeeds(7);
    engine::Random::Seed(1);  // the screens' stream is another
    for (uint64_t seed : first) EXPECT_EQ(RoundDraws::FreshSeed(), seed);
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
