#include "meta/SpendingRecord.h"

#include <limits>

#include "engine/Log.h"
#include "persist/CurrentPlayer.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace SpendingRecord {
namespace {
const char* const kPeriodStartKey = "recordTimeStampKey";
}  // namespace

std::string SpentKey() { return CurrentPlayer::Ins().UserName + "consumeNum"; }

int32_t Spent() { return StoredValues::ReadIntWithin(SpentKey(), 0, 0, std::numeric_limits<int32_t>::max()); }

void SetSpent(int32_t yuan) { PreferenceStore::SetInt(SpentKey(), yuan); }

std::optional<engine::DateTime> PeriodStart() {
    if (!PreferenceStore::HasKey(kPeriodStartKey)) return std::nullopt;
    const std::string text = PreferenceStore::GetString(kPeriodStartKey);
    std::optional<engine::DateTime> start = engine::DateTime::Parse(text);
    if (!start)
        engine::Log::Warning(std::string("The spending period's start \"")
                                 .append(engine::Log::Shorten(text))
                                 .append("\" does not read; a new period begins"));
    return start;
}

void SetPeriodStart(const engine::DateTime& start) { PreferenceStore::SetString(kPeriodStartKey, start.ToText()); }

}  // namespace SpendingRecord
