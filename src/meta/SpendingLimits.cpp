#include "meta/SpendingLimits.h"

namespace SpendingLimits {

AgeBand BandOf(int age) {
    if (age < 8) return AgeBand::UnderEight;
    if (age < 16) return AgeBand::EightToSixteen;
    if (age < 18) return AgeBand::SixteenToEighteen;
    return AgeBand::Adult;
}

std::optional<Limits> LimitsOf(AgeBand band) {
    switch (band) {
        case AgeBand::EightToSixteen:
            return Limits{50, 200};
        case AgeBand::SixteenToEighteen:
            return Limits{100, 400};
        case AgeBand::UnderEight:
        case AgeBand::Adult:
            break;
    }
    return std::nullopt;
}

Verdict Judge(int age, int price, int64_t spent) {
    const AgeBand band = BandOf(age);
    if (band == AgeBand::UnderEight) return Verdict::TooYoung;
    const std::optional<Limits> limits = LimitsOf(band);
    if (!limits) return Verdict::Allowed;
    if (price > limits->perPurchase) return Verdict::OverPerPurchase;
    if (spent + price > limits->perPeriod) return Verdict::OverPerPeriod;
    return Verdict::Allowed;
}

bool StartsNewPeriod(const std::optional<engine::DateTime>& start, const engine::DateTime& now) {
    if (!start) return true;
    const int64_t wholeDays = now.SecondsSince(*start) / 86400;  // negative: the clock went back
    return wholeDays > kPeriodDays;
}

}  // namespace SpendingLimits
