#include "app/FarmDump.h"

#include "engine/Clock.h"
#include "meta/FarmCrops.h"
#include "meta/FarmPlots.h"
#include "meta/FarmTiming.h"

nlohmann::json FarmDump() {
    const engine::DateTime now = engine::Clock::Now();
    nlohmann::json plots = nlohmann::json::array();
    for (int plot = 0; plot < FarmLevel::kPlots; ++plot) {
        const FarmPlots::Plot look = FarmPlots::Look(plot);
        const bool planted = look.state == FarmLevel::kGrowing || look.state == FarmLevel::kRipe;
        nlohmann::json entry = {{"plot", plot}, {"state", look.state}, {"seed", nullptr}, {"stage", nullptr},
                                {"ripe", nullptr}};
        if (planted) {
            entry["seed"] = look.seedType;
            entry["stage"] = look.state == FarmLevel::kRipe || !look.ripe
                                 ? FarmTiming::kStages
                                 : FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, now);
            if (look.ripe) entry["ripe"] = look.ripe->ToText();
        }
        plots.push_back(entry);
    }
    return plots;
}
