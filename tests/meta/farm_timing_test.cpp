// The farm's growth clock: stages shown, ripeness, time left and what a fertilizer saves, at
// the moments that decide them, a clock set back included.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "meta/FarmLevel.h"
#include "meta/FarmTiming.h"

namespace {
using engine::DateTime;

DateTime At(int hour, int minute = 0, int second = 0, int day = 24) {
    return DateTime::FromCivil(2026, 12, day, hour, minute, second);
}
}  // namespace

TEST(FarmTimingTest, StageOfATomatoPlantedAtTen) {
    const DateTime ripe = At(16);  // 6 hours after 10:00
    struct Case {
        DateTime now;
        int stage;
        bool ripe;
    };
    const Case cases[] = {
        {At(10), 0, false},
        {At(11, 58), 0, false},
        {At(11, 59), 0, false},
        {At(11, 59, 1), 1, false},  // whole minutes left decide
        {At(12), 1, false},
        {At(13, 59), 1, false},
        {At(14), 2, false},
        {At(15, 59), 2, false},
        {At(15, 59, 1), 3, false},  // the last minute shows ripe
        {At(15, 59, 59), 3, false},
        {At(16), 3, true},
        {At(20), 3, true},
        {At(9), 0, false},
        {At(10, 0, 0, 20), 0, false},  // clock set back before planting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToText());
        EXPECT_EQ(FarmTiming::GrowthStage(6, ripe, c.now), c.stage);
        EXPECT_EQ(FarmTiming::NamedStage(FarmTiming::GrowthStage(6, ripe, c.now)), c.stage > 2 ? 2 : c.stage);
        EXPECT_EQ(FarmTiming::IsRipe(ripe, c.now), c.ripe);
    }
}

TEST(FarmTimingTest, TimeLeftInWholeHoursAndMinutes) {
    struct Case {
        DateTime ripe, now;
        int64_t hours;
        int minutes;
    };
    const Case cases[] = {
        {At(16), At(10), 6, 0}, {At(16), At(13, 29, 30), 2, 30},       {At(16), At(15, 59, 59), 0, 0},
        {At(16), At(17), 0, 0}, {At(10, 0, 0, 26), At(9, 15), 48, 45},  // days count as hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToText());
        const FarmTiming::Left left = FarmTiming::TimeLeft(c.ripe, c.now);
        EXPECT_EQ(left.hours, c.hours);
        EXPECT_EQ(left.minutes, c.minutes);
    }
}

TEST(FarmTimingTest, FertilizerShortensEachStageOnce) {
    struct Case {
        const char* name;
        int ripeHours;
        DateTime ripe;
        int fertilized;
        DateTime now;
        int64_t minutes;  // -1: nothing happens
        int stage;
    };
    const Case cases[] = {
        {"tomato in stage 0", 6, At(16), -1, At(10, 30), 24, 0},
        {"tomato stage 0 again", 6, At(16), 0, At(10, 40), -1, 0},
        {"tomato in stage 1", 6, At(16), 0, At(12, 5), 24, 1},
        {"tomato near the end of stage 0", 6, At(16), -1, At(11, 50), 10, 0},
        {"chili 7 h 50 into stage 0", 24, At(10, 0, 0, 25), -1, At(17, 50), 10, 0},
        {"chili early in stage 2", 24, At(10, 0, 0, 25), 1, At(2, 0, 0, 25), 96, 2},
        {"ginkgo in stage 0", 36, At(22, 0, 0, 25), -1, At(11), 144, 0},
        {"ripe crop", 6, At(16), -1, At(16), -1, 0},
        {"clock before planting", 6, At(16), -1, At(9), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto advance = FarmTiming::Fertilize(c.ripeHours, c.ripe, c.fertilized, c.now);
        if (c.minutes < 0) {
            EXPECT_FALSE(advance.has_value());
            continue;
        }
        ASSERT_TRUE(advance.has_value());
        EXPECT_EQ(advance->minutes, c.minutes);
        EXPECT_EQ(advance->stage, c.stage);
    }
}

TEST(FarmLevelTest, LevelAndBarFromExperience) {
    struct Case {
        int exp, level;
        int wantLevel, wantExp, wantTarget;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 3000},
        {2999, 1, 1, 2999, 3000},
        {3000, 1, 1, 3000, 12000},
        {4500, 1, 1, 4500, 12000},
        {12000, 1, 2, 12000, 30000},
        {30000, 2, 3, 30000, 40000},
        {1999999, 1, 19, 1999999, 2000000},
        {2000000, 1, 20, 2000000, 2000000},
        {2100000, 19, 20, 2000000, 2000000},
        {-5, 4, 4, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        const FarmLevel::Progress progress = FarmLevel::ForExp(c.exp, c.level);
        EXPECT_EQ(progress.level, c.wantLevel);
        EXPECT_EQ(progress.exp, c.wantExp);
        EXPECT_EQ(progress.target, c.wantTarget);
    }
}

TEST(FarmLevelTest, LevelsOpenPlotsHighestFirstOneAtATime) {
    std::array<int, FarmLevel::kPlots> states{0, 0, 0, -2, -2, -2, -2, -2, -2, -2, -2, -2};
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 2), -1);
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 3), 3);
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 6), 4);
    states[4] = FarmLevel::kForSale;
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 6), 3);
    states[3] = FarmLevel::kEmpty;
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 6), -1);
    EXPECT_EQ(FarmLevel::PlotToUnlock(states, 20), 11);

    EXPECT_EQ(FarmLevel::NextPlotShown(1), 3);
    EXPECT_EQ(FarmLevel::NextPlotShown(3), 4);
    EXPECT_EQ(FarmLevel::NextPlotShown(20), 11);
    EXPECT_EQ(FarmLevel::TestLevelUpExp(1), 12000);
    EXPECT_EQ(FarmLevel::TestLevelUpExp(20), -1);
}
