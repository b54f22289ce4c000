// The game's own random numbers: the generator is SplitMix64 to the bit, and its mapping to
// ranges is fixed, so a seed gives the same draws on every compiler and platform.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/RandomStream.h"

namespace {
using engine::RandomStream;

TEST(RandomStream, IsSplitMix64) {
    RandomStream stream(0);
    EXPECT_EQ(stream.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(stream.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(stream.Next(), 0x06C45D188009454Full);
}

// Pinned draws: a change to the mapping would give every code another round.
TEST(RandomStream, ASeedDrawsTheSameRangesEverywhere) {
    RandomStream colours(20261224);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(colours.Range(0, 7));
    EXPECT_EQ(drawn, (std::vector<int>{3, 4, 0, 3, 4, 1, 6, 6, 2, 6, 5, 1, 5, 0, 4, 3, 1, 4, 3, 5}));
    RandomStream signedRange(20261224);
    drawn.clear();
    for (int i = 0; i < 10; ++i) drawn.push_back(signedRange.Range(-5, 5));
    EXPECT_EQ(drawn, (std::vector<int>{-3, 4, -5, 0, -1, -1, -2, 0, -5, -4}));
}

TEST(RandomStream, RangesStayInsideAndAnEmptyOneGivesItsStart) {
    RandomStream stream(7);
    EXPECT_EQ(stream.Range(4, 4), 4);
    EXPECT_EQ(stream.Range(4, -2), 4);
    EXPECT_EQ(stream.Range(9, 10), 9);
    EXPECT_EQ(stream.Below(0), 0u);
    for (int i = 0; i < 2000; ++i) {
        const int wide = stream.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int small = stream.Range(-3, 3);
        EXPECT_GE(small, -3);
        EXPECT_LT(small, 3);
    }
}

TEST(RandomStream, EveryValueOfARangeComesUpAsOftenAsTheOthers) {
    RandomStream stream(11);
    std::vector<int> seen(6, 0);
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) seen[static_cast<size_t>(stream.Range(0, 6))] += 1;
    for (int count : seen) EXPECT_NEAR(count, draws / 6, draws / 6 / 20);
}

TEST(RandomStream, AStreamSetToAnEarlierStateDrawsTheSameAgain) {
    RandomStream stream(5);
    stream.Next();
    const uint64_t then = stream.state();
    const uint64_t a = stream.Next(), b = stream.Next();
    stream.SetState(then);
    EXPECT_EQ(stream.Next(), a);
    EXPECT_EQ(stream.Next(), b);
}

}  // namespace
