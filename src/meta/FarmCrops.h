#pragma once
#include <array>

#include "persist/GameLimits.h"

// The four crops of the farm, by seed type. A price of -1 means the seed is not sold: it is
// only won at the end of a round.
namespace FarmCrops {

constexpr int kTypes = 4;
constexpr int kMaxOwned = GameLimits::kMaxSeeds;  // seeds of one type a player can hold

struct Crop {
    const char* nameKey;      // text table key of the crop's name
    const char* seedNameKey;  // ... and of its seed
    int price;                // gold per seed, -1 when not sold
    int rewardGold;           // gold paid at harvest
    int rewardExp;            // farm experience paid at harvest
    int ripeHours;            // from planting to ripe
};

constexpr std::array<Crop, kTypes> kCrops = {{
    {"farm.crop.tomato", "seed.tomato", 3, 5, 100, 6},
    {"farm.crop.pepper", "seed.pepper", 5, 10, 300, 24},
    {"farm.crop.pumpkin", "seed.pumpkin", -1, 15, 500, 24},
    {"farm.crop.ginkgo", "seed.ginkgo", -1, 25, 800, 36},
}};

constexpr bool IsType(int type) { return type >= 0 && type < kTypes; }
// The crop of a seed type; an unknown type (a damaged store) reads as the first crop.
constexpr const Crop& Of(int type) { return kCrops[IsType(type) ? static_cast<size_t>(type) : 0]; }
constexpr bool IsSold(int type) { return Of(type).price > 0; }

}  // namespace FarmCrops
