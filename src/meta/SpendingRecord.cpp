#include "meta/SpendingRecord.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "persist/CurrentPlayer.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace SpendingRecord {
namespace {
const char* const kSpentSuffix = "consumeNum";
const char* const kPeriodStartKey = "recordTimeStampKey";
// Earlier builds gave the guest no name, so a guest's total went under the bare suffix.
const char* const kNamelessSpentKey = kSpentSuffix;

int32_t ReadTotal(const std::string& key) {
    return StoredValues::ReadIntWithin(key, 0, 0, std::numeric_limits<int32_t>::max());
}

// Moves a total under the nameless key to the guest's key, in one commit, so it is read once.
// Where both keys hold a total, the larger stands: both were spent against the one stored
// period start, and counting too much only holds a minor back where too little would let
// them spend past the limit again. A period that has run out clears it at the next purchase.
void MoveNamelessTotal() {
    if (!PreferenceStore::HasKey(kNamelessSpentKey)) return;
    const std::string guestKey = std::string(CurrentPlayer::kGuestName) + kSpentSuffix;
    const int32_t nameless = ReadTotal(kNamelessSpentKey);
    const int32_t guest = ReadTotal(guestKey);
    const int32_t kept = std::max(nameless, guest);
    PreferenceStore::Batch together;
    PreferenceStore::SetInt(guestKey, kept);
    PreferenceStore::DeleteKey(kNamelessSpentKey);
    PreferenceStore::Save();
    engine::Log::Info("spending: the guest's total of " + std::to_string(nameless) + " yuan under \"" +
                      kNamelessSpentKey + "\" moves to \"" + guestKey + "\", which now holds " + std::to_string(kept));
}
}  // namespace

std::string SpentKey() { return CurrentPlayer::Ins().StoredName() + kSpentSuffix; }

int32_t Spent() {
    MoveNamelessTotal();
    return ReadTotal(SpentKey());
}

void SetSpent(int32_t yuan) {
    MoveNamelessTotal();  // first, so an older total never comes back over this one
    PreferenceStore::SetInt(SpentKey(), yuan);
}

std::optional<engine::DateTime> PeriodStart() {
    if (!PreferenceStore::HasKey(kPeriodStartKey)) return std::nullopt;
    const std::string text = PreferenceStore::GetString(kPeriodStartKey);
    std::optional<engine::DateTime> start = engine::DateTime::Parse(text);
    if (!start)
        engine::Log::Warning("The spending period's start " + engine::Quoted(text) +
                             " does not read; a new period begins");
    return start;
}

void SetPeriodStart(const engine::DateTime& start) { PreferenceStore::SetString(kPeriodStartKey, start.ToText()); }

}  // namespace SpendingRecord
