#pragma once
#include <cstdint>
#include <optional>

#include "engine/Clock.h"

// What a minor may spend on gold: nothing under 8; from 8 to under 16 at most 50 yuan a
// purchase and 200 a period; from 16 to under 18 at most 100 and 400. Adults have no limit.
// A period runs from a minor's first purchase until more than 30 whole days have passed.
namespace SpendingLimits {

enum class AgeBand {
    UnderEight,
    EightToSixteen,     // 8 to 15
    SixteenToEighteen,  // 16 and 17
    Adult,
};
AgeBand BandOf(int age);

struct Limits {
    int perPurchase = 0;
    int perPeriod = 0;
};
// The two limits of a limited band; none for an adult (and nothing at all under 8).
std::optional<Limits> LimitsOf(AgeBand band);

enum class Verdict {
    Allowed,
    TooYoung,         // under 8: no purchase at all
    OverPerPurchase,  // the pack alone costs more than one purchase may
    OverPerPeriod,    // the pack would take the period's total past its limit
};
// `spent` is what the player has spent in the current period, in yuan.
Verdict Judge(int age, int price, int64_t spent);

inline constexpr int64_t kPeriodDays = 30;

// True when a purchase at `now` starts a new period: none was stored, or more than 30 whole
// days have passed since it began. A wall clock set back before the period's start keeps the
// period running, so moving the clock back never clears the total and lifts the limit.
bool StartsNewPeriod(const std::optional<engine::DateTime>& start, const engine::DateTime& now);

}  // namespace SpendingLimits
