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
        nlohmann::json entry = {
            {"plot", plot}, {"state", look.state}, {"seed", nullptr}, {"stage", nullptr}, {"ripe", nullptr}};
        if (planted) {
            entry["seed"] = look.seedType;
            // A growing crop whose time does not read shows as just sprouted, as the farm draws it.
            if (look.state == FarmLevel::kRipe)
                entry["stage"] = FarmTiming::kStages;
            else
                entry["stage"] =
                    look.ripe ? FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, now) : 0;
            if (look.ripe) entry["ripe"] = look.ripe->ToText();
        }
        plots.push_back(entry);
    }
    return plots;
}
