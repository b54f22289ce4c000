#include "meta/SkinWardrobe.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace SkinWardrobe {
namespace {
const char* const kOwnedKey = "HaveSkinListKey";

bool Contains(const std::vector<int32_t>& list, int32_t skin) {
    return std::find(list.begin(), list.end(), skin) != list.end();
}

std::vector<int32_t> Stored() {
    std::vector<int32_t> owned;
    for (int skin : StoredValues::ReadJsonIntArray(kOwnedKey, {}))
        if (skin >= 0 && !Contains(owned, skin)) owned.push_back(skin);
    return owned;
}

void Store(const std::vector<int32_t>& owned) {
    PreferenceStore::SetString(kOwnedKey, StoredValues::EncodeJsonIntArray({owned.begin(), owned.end()}));
}

// Skin 0 first, then the worn one, then whatever the list holds.
std::vector<int32_t> WithGiven(std::vector<int32_t> owned) {
    for (int32_t given : {kFreeSkin, Worn()})
        if (!Contains(owned, given)) owned.push_back(given);
    return owned;
}
}  // namespace

int32_t Worn() { return std::max<int32_t>(kFreeSkin, GameSave::Instance().UseSkinID()); }

std::vector<int32_t> Owned() {
    std::vector<int32_t> owned = WithGiven(Stored());
    std::sort(owned.begin(), owned.end());
    return owned;
}

bool IsOwned(int32_t skin) { return Contains(Owned(), skin); }

void Settle() {
    const std::vector<int32_t> stored = Stored();
    const std::vector<int32_t> settled = WithGiven(stored);
    if (settled.size() != stored.size() || !PreferenceStore::HasKey(kOwnedKey)) Store(settled);
}

Look LookOf(int32_t skin, int32_t worn) {
    if (skin == worn) return Look::Worn;
    return IsOwned(skin) ? Look::Owned : Look::ForSale;
}

Outcome Choose(int32_t skin, int32_t price, int32_t count) {
    if (skin < 0 || skin >= count) {
        engine::Log::Warning("skin " + std::to_string(skin) + " is not in the shop");
        return Outcome::Unknown;
    }
    PreferenceStore::Batch together;
    if (IsOwned(skin)) {
        GameSave::Instance().SetUseSkinID(skin);
        Settle();
        PreferenceStore::Save();
        return Outcome::Worn;
    }
    engine::Log::Info("skin " + std::to_string(skin) + " costs " + std::to_string(price) + " gold");
    GameSave& save = GameSave::Instance();
    if (save.Gold() < price) return Outcome::TooPoor;
    save.AddGold(-price);
    std::vector<int32_t> owned = WithGiven(Stored());
    owned.push_back(skin);
    Store(owned);
    return Outcome::Bought;
}

}  // namespace SkinWardrobe
