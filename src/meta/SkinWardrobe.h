#pragma once
#include <cstdint>
#include <vector>

// The ball skins the player owns ("HaveSkinListKey", a JSON array such as [0,2]) and the one
// worn ("UseSkinIDKey"). Skin 0, the glossy balls, is always owned, and so is the skin worn;
// the list only grows. What a skin costs is the shop's layout data, not kept here.
namespace SkinWardrobe {

inline constexpr int32_t kFreeSkin = 0;

// The owned skins as stored, with skin 0 and the worn skin added when missing; an
// unreadable list is logged and read as none.
std::vector<int32_t> Owned();
bool IsOwned(int32_t skin);
int32_t Worn();

// Stores the owned list when it lacks skin 0 or the worn skin (a fresh store then reads [0]).
// Writes in memory only.
void Settle();

enum class Look {
    Worn,     // "in use", not tappable
    Owned,    // "use"
    ForSale,  // its gold price
};
// How a skin's button looks while `worn` is the skin in use.
Look LookOf(int32_t skin, int32_t worn);

enum class Outcome {
    Worn,     // an owned skin is put on
    Bought,   // the gold is taken and the skin owned, not yet worn
    TooPoor,  // not enough gold: nothing changes
    Unknown,  // no such skin in the shop
};
// A tap on a skin's button: wears an owned skin, buys one that is not. Each is one commit:
// the worn skin survives a crash, and so do the gold and the skin of a purchase, together.
// `price` is the skin's gold price, `count` how many skins the shop offers.
Outcome Choose(int32_t skin, int32_t price, int32_t count);

}  // namespace SkinWardrobe
