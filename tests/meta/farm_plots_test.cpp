// The farm's rules on the player's store: planting, ripening on the wall clock moved by the
// test, harvests and what they open, purchases, tools, and stored dates that do not read.
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "meta/FarmCrops.h"
#include "meta/FarmPlots.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace {
using engine::Clock;
using engine::DateTime;

class FarmPlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        Clock::SetFixed(DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        Clock::UseSystem();
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
    }
    GameSave& save() { return GameSave::Instance(); }
    void GiveSeeds(int type, int count) { save().SaveNewSeed(type, count); }
};
}  // namespace

TEST_F(FarmPlotsTest, AFreshFarm) {
    for (int plot = 0; plot < 12; ++plot) {
        SCOPED_TRACE(plot);
        const FarmPlots::Plot look = FarmPlots::Look(plot);
        EXPECT_EQ(look.state, plot < 3 ? FarmLevel::kEmpty : FarmLevel::kLocked);
        EXPECT_FALSE(look.ripe.has_value());
    }
    for (int type = 0; type < 4; ++type) EXPECT_EQ(save().mySeeds[static_cast<size_t>(type)], 0);
    EXPECT_EQ(save().ManorLevel(), 1);
    EXPECT_EQ(save().ManorExp(), 0);
}

TEST_F(FarmPlotsTest, PlantRipenOnTheClockAndHarvestOnce) {
    EXPECT_EQ(FarmPlots::Plant(0, 1, Clock::Now()), FarmPlots::PlantResult::NoSeed);
    GiveSeeds(1, 2);
    ASSERT_EQ(FarmPlots::Plant(0, 1, Clock::Now()), FarmPlots::PlantResult::Planted);
    EXPECT_EQ(FarmPlots::Plant(0, 1, Clock::Now()), FarmPlots::PlantResult::NotEmpty);
    EXPECT_EQ(save().mySeeds[1], 1);
    EXPECT_EQ(save().GetLandTime(0), "2026/12/25 10:00:00");

    const int gold = save().Gold();
    struct Step {
        int64_t seconds;
        int state;
    };
    // Back before planting, then up to a second short of ripe, then ripe.
    const Step steps[] = {{-30 * 3600, 1}, {(30 + 24) * 3600 - 1, 1}, {1, 2}};
    for (const Step& step : steps) {
        Clock::Advance(step.seconds);
        FarmPlots::Ripen(Clock::Now());
        EXPECT_EQ(FarmPlots::Look(0).state, step.state) << Clock::Now().ToText();
        if (step.state == 1) {
            EXPECT_FALSE(FarmPlots::HarvestPlot(0).has_value());
        }
    }
    const auto harvest = FarmPlots::HarvestPlot(0);
    ASSERT_TRUE(harvest.has_value());
    EXPECT_EQ(harvest->gold, 10);
    EXPECT_EQ(harvest->exp, 300);
    EXPECT_EQ(save().Gold(), gold + 10);
    EXPECT_EQ(save().ManorExp(), 300);
    EXPECT_EQ(FarmPlots::Look(0).state, FarmLevel::kEmpty);

    // The clock set back after the harvest pays nothing more.
    Clock::AdvanceHours(-48);
    FarmPlots::Ripen(Clock::Now());
    EXPECT_FALSE(FarmPlots::HarvestPlot(0).has_value());
    EXPECT_EQ(save().Gold(), gold + 10);
}

TEST_F(FarmPlotsTest, HarvestsRaiseTheLevelAndOpenPlotsToBuy) {
    save().SetManorExp(29800);
    save().SetManorLevel(2);
    GiveSeeds(2, 1);
    ASSERT_EQ(FarmPlots::Plant(1, 2, Clock::Now()), FarmPlots::PlantResult::Planted);
    Clock::AdvanceHours(24);
    FarmPlots::Ripen(Clock::Now());
    const auto harvest = FarmPlots::HarvestPlot(1);
    ASSERT_TRUE(harvest.has_value());
    EXPECT_EQ(harvest->unlockedPlot, 3);
    EXPECT_EQ(save().ManorLevel(), 3);
    EXPECT_EQ(save().ManorExp(), 30300);
    EXPECT_EQ(FarmPlots::Look(3).state, FarmLevel::kForSale);
    EXPECT_EQ(FarmPlots::Look(4).state, FarmLevel::kLocked);

    save().SetGold(99);
    EXPECT_EQ(FarmPlots::BuyPlot(3), FarmPlots::BuyPlotResult::NoGold);
    EXPECT_EQ(FarmPlots::BuyPlot(4), FarmPlots::BuyPlotResult::NotForSale);
    save().SetGold(150);
    EXPECT_EQ(FarmPlots::BuyPlot(3), FarmPlots::BuyPlotResult::Bought);
    EXPECT_EQ(save().Gold(), 50);
    EXPECT_EQ(FarmPlots::Look(3).state, FarmLevel::kEmpty);
    EXPECT_EQ(FarmPlots::BuyPlot(3), FarmPlots::BuyPlotResult::NotForSale);
}

TEST_F(FarmPlotsTest, TheTopLevelCapsTheExperience) {
    save().SetManorExp(2500000);
    FarmPlots::SettleLevel();
    EXPECT_EQ(save().ManorLevel(), 20);
    EXPECT_EQ(save().ManorExp(), 2000000);
    save().SetManorExp(100);
    save().SetManorLevel(1);
    FarmPlots::TestLevelUp();
    EXPECT_EQ(save().ManorLevel(), 2);
    EXPECT_EQ(save().ManorExp(), 12000);
}

TEST_F(FarmPlotsTest, SeedsBoughtWithinNinetyNineAndTheGold) {
    struct Case {
        const char* name;
        int type, owned, gold, most;
    };
    const Case cases[] = {
        {"gold limits", 0, 0, 10, 3}, {"held limits", 1, 97, 1000, 2}, {"full", 0, 99, 1000, 0},
        {"not sold", 2, 0, 1000, 0},  {"no gold", 1, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        GiveSeeds(c.type, c.owned);
        save().SetGold(c.gold);
        EXPECT_EQ(FarmPlots::MostSeedsToBuy(c.type), c.most);
        EXPECT_FALSE(FarmPlots::BuySeeds(c.type, c.most + 1));
        EXPECT_EQ(save().Gold(), c.gold);
        if (c.most == 0) continue;
        EXPECT_TRUE(FarmPlots::BuySeeds(c.type, c.most));
        EXPECT_EQ(save().mySeeds[static_cast<size_t>(c.type)], c.owned + c.most);
        EXPECT_EQ(save().Gold(), c.gold - c.most * FarmCrops::Of(c.type).price);
    }
}

TEST_F(FarmPlotsTest, FertilizerAndShovel) {
    GiveSeeds(0, 1);
    ASSERT_EQ(FarmPlots::Plant(2, 0, Clock::Now()), FarmPlots::PlantResult::Planted);
    Clock::Advance(30 * 60);
    EXPECT_TRUE(FarmPlots::Fertilize(2, Clock::Now()));
    EXPECT_EQ(save().GetLandTime(2), "2026/12/24 15:36:00");
    EXPECT_EQ(save().GetSpeedUpState(2), 0);
    EXPECT_FALSE(FarmPlots::Fertilize(2, Clock::Now()));
    EXPECT_FALSE(FarmPlots::Fertilize(1, Clock::Now()));  // empty

    EXPECT_FALSE(FarmPlots::Shovel(1));
    EXPECT_TRUE(FarmPlots::Shovel(2));
    EXPECT_EQ(FarmPlots::Look(2).state, FarmLevel::kEmpty);
    Clock::AdvanceHours(10);
    FarmPlots::Ripen(Clock::Now());
    EXPECT_FALSE(FarmPlots::HarvestPlot(2).has_value());
}

TEST_F(FarmPlotsTest, AnUnreadableRipeningTimeGrowsAgainAndNeverPaysEarly) {
    GiveSeeds(0, 1);
    ASSERT_EQ(FarmPlots::Plant(0, 0, Clock::Now()), FarmPlots::PlantResult::Planted);
    save().UpdateLandRipeTime(0, "tomorrow-ish");
    EXPECT_FALSE(FarmPlots::Look(0).ripe.has_value());
    EXPECT_NE(engine::Log::Recent().find("does not read"), std::string::npos);
    const int gold = save().Gold();
    FarmPlots::Ripen(Clock::Now());
    EXPECT_EQ(FarmPlots::Look(0).state, FarmLevel::kGrowing);
    EXPECT_EQ(save().GetLandTime(0), "2026/12/24 16:00:00");
    EXPECT_FALSE(FarmPlots::HarvestPlot(0).has_value());
    EXPECT_EQ(save().Gold(), gold);
}

TEST_F(FarmPlotsTest, EachConfirmedChangeIsOneCommit) {
    GiveSeeds(1, 1);
    ASSERT_FALSE(PreferenceStore::HasPendingWrites());
    ASSERT_EQ(FarmPlots::Plant(0, 1, Clock::Now()), FarmPlots::PlantResult::Planted);
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
    Clock::AdvanceHours(24);
    FarmPlots::Ripen(Clock::Now());
    ASSERT_TRUE(FarmPlots::HarvestPlot(0).has_value());
    EXPECT_FALSE(PreferenceStore::HasPendingWrites());
}

TEST_F(FarmPlotsTest, SeedsWonOrStoredStayWithinNinetyNine) {
    for (int round = 0; round < 120; ++round) save().SaveNewSeed(3, 1);  // won at the end of rounds
    EXPECT_EQ(save().mySeeds[3], 99);
    save().SaveNewSeed(3, -150);
    EXPECT_EQ(save().mySeeds[3], 0);
    PreferenceStore::SetInt("ManorSeedType_1", 5000);
    PreferenceStore::SetInt("ManorSeedType_2", -7);
    GameSave::Reload();
    EXPECT_EQ(save().mySeeds[1], 99);
    EXPECT_EQ(save().mySeeds[2], 0);
}
