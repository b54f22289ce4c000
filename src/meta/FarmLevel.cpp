#include "meta/FarmLevel.h"

#include <algorithm>

namespace FarmLevel {

Progress ForExp(int exp, int level) {
    Progress progress{level, std::clamp(exp, 0, kMaxExp), kLevelUpNeedExp[0]};
    for (int reached = kMaxLevel; reached >= 1; --reached) {
        if (progress.exp < kLevelUpNeedExp[static_cast<size_t>(reached - 1)]) continue;
        progress.level = reached;
        if (reached == kMaxLevel) {
            progress.exp = kMaxExp;
            progress.target = kMaxExp;
        } else {
            progress.target = kLevelUpNeedExp[static_cast<size_t>(reached)];
        }
        break;
    }
    return progress;
}

int PlotToUnlock(const std::array<int, kPlots>& states, int level) {
    for (int plot = kPlots - 1; plot >= kFirstLockedPlot; --plot) {
        const auto index = static_cast<size_t>(plot);
        if (states[index] == kLocked && level >= kLandCanUseLevel[index]) return plot;
    }
    return -1;
}

int NextPlotShown(int level) {
    for (int plot = kPlots - 1; plot >= kFirstLockedPlot + 1; --plot)
        if (level >= kLandCanUseLevel[static_cast<size_t>(plot - 1)]) return plot;
    return kFirstLockedPlot;
}

int TestLevelUpExp(int level) {
    if (level < 1 || level >= kMaxLevel) return -1;
    return kLevelUpNeedExp[static_cast<size_t>(level)];
}

}  // namespace FarmLevel
