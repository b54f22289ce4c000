#include "meta/GoldPurchase.h"

#include <limits>

#include "engine/TextTable.h"
#include "meta/SpendingRecord.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace GoldPurchase {

Review Check(const Pack& pack, int age, const engine::DateTime& now) {
    if (SpendingLimits::BandOf(age) != SpendingLimits::AgeBand::Adult &&
        SpendingLimits::StartsNewPeriod(SpendingRecord::PeriodStart(), now)) {
        SpendingRecord::SetPeriodStart(now);
        SpendingRecord::SetSpent(0);
    }
    Review review;
    review.spent = SpendingRecord::Spent();
    review.verdict = SpendingLimits::Judge(age, pack.price, review.spent);
    return review;
}

bool Credit(const Pack& pack) {
    {
        PreferenceStore::Batch together;
        SpendingRecord::SetSpent(
            GameLimits::AddWithin(SpendingRecord::Spent(), pack.price, std::numeric_limits<int32_t>::max()));
        GameSave::Instance().AddGold(pack.gold);
    }
    return PreferenceStore::SavingNow() == engine::Saving::Saved;
}

std::string Message(const Review& review, int age) {
    using SpendingLimits::Verdict;
    const bool younger = SpendingLimits::BandOf(age) == SpendingLimits::AgeBand::EightToSixteen;
    const std::string spent = engine::TextTable::Number(review.spent);
    switch (review.verdict) {
        case Verdict::Allowed:
            return engine::TextTable::Get("shop.recharged");
        case Verdict::TooYoung:
            return engine::TextTable::Get("shop.refused_under_8");
        case Verdict::OverPerPurchase:
            return younger ? engine::TextTable::Get("shop.refused_purchase_8_16")
                           : engine::TextTable::Get("shop.refused_purchase_16_18");
        case Verdict::OverPerPeriod:
            return younger ? engine::TextTable::Format("shop.refused_period_8_16", {{"spent", spent}})
                           : engine::TextTable::Format("shop.refused_period_16_18", {{"spent", spent}});
    }
    return {};
}

}  // namespace GoldPurchase
