#include "meta/SignInCycle.h"

namespace SignInCycle {
namespace {
engine::DateTime StartOfDay(const engine::DateTime& moment) {
    return engine::DateTime::FromCivil(moment.Year(), moment.Month(), moment.Day());
}
}  // namespace

Today Look(const Record& record, const engine::DateTime& now) {
    Today today;
    today.signedToday = record.lastSignIn && StartOfDay(now) <= StartOfDay(*record.lastSignIn);
    if (today.signedToday) {
        // The slots signed so far stay stamped until the day after, the seventh one included.
        today.stamped = record.signedDays;
        today.slot = record.signedDays > 0 ? record.signedDays - 1 : 0;
    } else {
        today.stamped = record.signedDays >= kSlots ? 0 : record.signedDays;
        today.slot = today.stamped;
    }
    return today;
}

Record AfterSigning(const Record& record, const engine::DateTime& now) {
    const Today today = Look(record, now);
    if (today.signedToday) return record;
    return Record{today.slot + 1, now};
}

int AwardGold(int slot) { return slot >= 0 && slot < kSlots ? kAwardGold[static_cast<size_t>(slot)] : 0; }

}  // namespace SignInCycle
