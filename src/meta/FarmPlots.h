#pragma once
#include <array>
#include <optional>

#include "engine/Clock.h"
#include "meta/FarmLevel.h"

// The farm's rules applied to what the player keeps (GameSave's farm keys). Every operation
// that changes something the player owns commits all of it in one store transaction: a crash
// after a confirmed plant, harvest or purchase keeps the whole of it, never half.
namespace FarmPlots {

struct Plot {
    int state = FarmLevel::kLocked;
    int seedType = 0;
    int fertilizedStage = -1;
    std::optional<engine::DateTime> ripe;  // growing or ripe plots only; absent when unreadable
};
Plot Look(int plot);

// The stored ripening text read back; "0", empty or unreadable text is absent (the last with
// a warning naming the plot).
std::optional<engine::DateTime> ReadRipeTime(int plot);

// Growing crops whose time has come become ripe. A growing crop whose ripening time does not
// read starts its growth again from now: it is never paid without growing.
void Ripen(const engine::DateTime& now);

enum class PlantResult { Planted, NoSeed, NotEmpty };
PlantResult Plant(int plot, int seedType, const engine::DateTime& now);

struct Harvest {
    int gold = 0;
    int exp = 0;
    int seedType = 0;
    int unlockedPlot = -1;
};
// Pays a ripe plot's gold and experience and empties it; nothing for any other plot.
std::optional<Harvest> HarvestPlot(int plot);

enum class BuyPlotResult { Bought, NotForSale, NoGold };
BuyPlotResult BuyPlot(int plot);

// The most seeds of a type the player may buy now: within 99 held and the gold at hand.
int MostSeedsToBuy(int seedType);
// Buys `count` seeds for their price; false (nothing changed) when that is not possible.
bool BuySeeds(int seedType, int count);

// Clears a growing or empty plot; the seed is lost.
bool Shovel(int plot);

// Applies a fertilizer to a growing plot; false when it did nothing.
bool Fertilize(int plot, const engine::DateTime& now);

// Sets the level and the bar from the experience and opens at most one plot the level
// reached; answers the plot opened or -1. Commits what it changed.
int SettleLevel();

// The hidden test button: experience to the next level's threshold, then SettleLevel.
void TestLevelUp();

std::array<int, FarmLevel::kPlots> States();

}  // namespace FarmPlots
