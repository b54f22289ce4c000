#include "meta/FarmPlots.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "meta/FarmCrops.h"
#include "meta/FarmTiming.h"
#include "meta/StoredDate.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace FarmPlots {
namespace {
GameSave& Save() { return GameSave::Instance(); }

bool ValidPlot(int plot) { return plot >= 0 && plot < FarmLevel::kPlots; }

void StartGrowing(int plot, int seedType, const engine::DateTime& now) {
    Save().ChangeLandState(plot, FarmLevel::kGrowing);
    Save().ChangeLandSeedType(plot, seedType);
    Save().UpdateLandRipeTime(plot, now.AddHours(FarmCrops::Of(seedType).ripeHours).ToText());
    Save().ChangeSpeedUpState(plot, -1);
}
}  // namespace

std::array<int, FarmLevel::kPlots> States() {
    std::array<int, FarmLevel::kPlots> states{};
    for (int plot = 0; plot < FarmLevel::kPlots; ++plot) states[static_cast<size_t>(plot)] = Save().GetLandState(plot);
    return states;
}

std::optional<engine::DateTime> ReadRipeTime(int plot) {
    return StoredDate::Read(Save().GetLandTime(plot), "The ripening time of farm plot " + std::to_string(plot));
}

Plot Look(int plot) {
    Plot look;
    if (!ValidPlot(plot)) return look;
    look.state = Save().GetLandState(plot);
    look.seedType = Save().GetLandSeedType(plot);
    if (!FarmCrops::IsType(look.seedType)) look.seedType = 0;
    look.fertilizedStage = Save().GetSpeedUpState(plot);
    if (look.state == FarmLevel::kGrowing || look.state == FarmLevel::kRipe) look.ripe = ReadRipeTime(plot);
    return look;
}

void Ripen(const engine::DateTime& now) {
    PreferenceStore::Batch together;
    for (int plot = 0; plot < FarmLevel::kPlots; ++plot) {
        const Plot look = Look(plot);
        if (look.state != FarmLevel::kGrowing) continue;
        if (!look.ripe) {
            engine::Log::Warning("Farm plot " + std::to_string(plot) + " grows again from now");
            Save().UpdateLandRipeTime(plot, now.AddHours(FarmCrops::Of(look.seedType).ripeHours).ToText());
        } else if (FarmTiming::IsRipe(*look.ripe, now)) {
            Save().ChangeLandState(plot, FarmLevel::kRipe);
        }
    }
}

PlantResult Plant(int plot, int seedType, const engine::DateTime& now) {
    if (!ValidPlot(plot) || Save().GetLandState(plot) != FarmLevel::kEmpty) return PlantResult::NotEmpty;
    if (!FarmCrops::IsType(seedType) || Save().mySeeds[static_cast<size_t>(seedType)] < 1) return PlantResult::NoSeed;
    PreferenceStore::Batch together;
    Save().SaveNewSeed(seedType, -1);
    StartGrowing(plot, seedType, now);
    return PlantResult::Planted;
}

std::optional<Harvest> HarvestPlot(int plot) {
    if (!ValidPlot(plot) || Save().GetLandState(plot) != FarmLevel::kRipe) return std::nullopt;
    const int seedType = Look(plot).seedType;
    const FarmCrops::Crop& crop = FarmCrops::Of(seedType);
    Harvest harvest{crop.rewardGold, crop.rewardExp, seedType, -1};
    PreferenceStore::Batch together;
    Save().ChangeLandState(plot, FarmLevel::kEmpty);
    Save().AddGold(crop.rewardGold);
    const int64_t exp = static_cast<int64_t>(std::max(Save().ManorExp(), 0)) + crop.rewardExp;
    Save().SetManorExp(static_cast<int>(std::min<int64_t>(exp, FarmLevel::kMaxExp)));
    harvest.unlockedPlot = SettleLevel();
    return harvest;
}

BuyPlotResult BuyPlot(int plot) {
    if (!ValidPlot(plot) || Save().GetLandState(plot) != FarmLevel::kForSale) return BuyPlotResult::NotForSale;
    const int cost = FarmLevel::kLandCost[static_cast<size_t>(plot)];
    if (Save().Gold() < cost) return BuyPlotResult::NoGold;
    PreferenceStore::Batch together;
    Save().AddGold(-cost);
    Save().ChangeLandState(plot, FarmLevel::kEmpty);
    return BuyPlotResult::Bought;
}

int MostSeedsToBuy(int seedType) {
    if (!FarmCrops::IsSold(seedType)) return 0;
    const int room = FarmCrops::kMaxOwned - Save().mySeeds[static_cast<size_t>(seedType)];
    const int affordable = Save().Gold() / FarmCrops::Of(seedType).price;
    return std::max(0, std::min(room, affordable));
}

bool BuySeeds(int seedType, int count) {
    if (count < 1 || count > MostSeedsToBuy(seedType)) return false;
    PreferenceStore::Batch together;
    Save().AddGold(-count * FarmCrops::Of(seedType).price);
    Save().SaveNewSeed(seedType, count);
    return true;
}

bool Shovel(int plot) {
    if (!ValidPlot(plot) || Save().GetLandState(plot) <= FarmLevel::kEmpty) return false;
    Save().ChangeLandState(plot, FarmLevel::kEmpty);
    return true;
}

bool Fertilize(int plot, const engine::DateTime& now) {
    const Plot look = Look(plot);
    if (look.state != FarmLevel::kGrowing || !look.ripe) return false;
    const auto advance =
        FarmTiming::Fertilize(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, look.fertilizedStage, now);
    if (!advance) return false;
    PreferenceStore::Batch together;
    Save().UpdateLandRipeTime(plot, look.ripe->AddSeconds(-60 * advance->minutes).ToText());
    Save().ChangeSpeedUpState(plot, advance->stage);
    return true;
}

int SettleLevel() {
    PreferenceStore::Batch together;
    const FarmLevel::Progress progress = FarmLevel::ForExp(Save().ManorExp(), Save().ManorLevel());
    if (progress.level != Save().ManorLevel()) Save().SetManorLevel(progress.level);
    if (progress.exp != Save().ManorExp()) Save().SetManorExp(progress.exp);
    const int plot = FarmLevel::PlotToUnlock(States(), progress.level);
    if (plot >= 0) Save().ChangeLandState(plot, FarmLevel::kForSale);
    return plot;
}

void TestLevelUp() {
    const int exp = FarmLevel::TestLevelUpExp(Save().ManorLevel());
    if (exp >= 0) Save().SetManorExp(exp);
    SettleLevel();
}

}  // namespace FarmPlots
