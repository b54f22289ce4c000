#pragma once
#include <array>

// Farm levels and the plots they open. Level L is reached at experience kLevelUpNeedExp[L-1];
// below the first threshold the level stays where it is and the bar aims at that threshold.
namespace FarmLevel {

constexpr int kMaxLevel = 20;
constexpr int kMaxExp = 2000000;
constexpr int kPlots = 12;
constexpr int kFirstLockedPlot = 3;

constexpr std::array<int, kMaxLevel> kLevelUpNeedExp = {3000,   12000,  30000,   40000,   60000,   80000,  100000,
                                                        130000, 170000, 230000,  290000,  360000,  540000, 630000,
                                                        730000, 850000, 1000000, 1200000, 1500000, 2000000};
constexpr std::array<int, kPlots> kLandCanUseLevel = {0, 0, 0, 3, 5, 7, 9, 11, 13, 15, 17, 19};
constexpr std::array<int, kPlots> kLandCost = {0, 0, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900};

// Plot states as stored.
enum PlotState : int { kLocked = -2, kForSale = -1, kEmpty = 0, kGrowing = 1, kRipe = 2 };

struct Progress {
    int level = 1;
    int exp = 0;     // capped at kMaxExp
    int target = 0;  // the experience the bar fills towards
};
// The level and bar for an experience; `level` is kept while no threshold is reached.
Progress ForExp(int exp, int level);

// The plot a level opens now: the highest locked plot whose level is reached, or -1.
int PlotToUnlock(const std::array<int, kPlots>& states, int level);

// The locked plot shown as the next to open (with its "extend" mark).
int NextPlotShown(int level);

// The experience the hidden test button sets: the next level's threshold; -1 at the top.
int TestLevelUpExp(int level);

}  // namespace FarmLevel
