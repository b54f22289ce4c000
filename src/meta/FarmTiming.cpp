#include "meta/FarmTiming.h"

#include <algorithm>

namespace FarmTiming {
namespace {
int64_t GrowthMinutes(int ripeHours) { return 60LL * std::max(ripeHours, 1); }
}  // namespace

int64_t WholeMinutes(int64_t seconds) { return (seconds < 0 ? -seconds : seconds) / 60; }

int GrowthStage(int ripeHours, const engine::DateTime& ripe, const engine::DateTime& now) {
    const int64_t leftSeconds = ripe.SecondsSince(now);
    if (leftSeconds <= 0) return kStages;
    const int64_t total = GrowthMinutes(ripeHours);
    const int64_t left = std::min(WholeMinutes(leftSeconds), total);  // clock before planting: stage 0
    return static_cast<int>((total - left) * kStages / total);
}

int NamedStage(int stage) { return std::clamp(stage, 0, kStages - 1); }

bool IsRipe(const engine::DateTime& ripe, const engine::DateTime& now) { return ripe <= now; }

Left TimeLeft(const engine::DateTime& ripe, const engine::DateTime& now) {
    const int64_t minutes = WholeMinutes(std::max<int64_t>(ripe.SecondsSince(now), 0));
    return {minutes / 60, static_cast<int>(minutes % 60)};
}

std::optional<Advance> Fertilize(int ripeHours, const engine::DateTime& ripe, int fertilizedStage,
                                 const engine::DateTime& now) {
    if (IsRipe(ripe, now)) return std::nullopt;
    const int hours = std::max(ripeHours, 1);
    const engine::DateTime planted = ripe.AddSeconds(-3600LL * hours);
    if (now < planted) return std::nullopt;
    const int64_t elapsed = WholeMinutes(now.SecondsSince(planted));
    const int stage = static_cast<int>(elapsed * kStages / GrowthMinutes(hours));
    if (fertilizedStage >= stage) return std::nullopt;
    const int64_t stageMinutes = GrowthMinutes(hours) / kStages;
    const int64_t toStageEnd = stageMinutes * (stage + 1) - elapsed;
    return Advance{std::min<int64_t>(toStageEnd, 4LL * hours), stage};
}

}  // namespace FarmTiming
