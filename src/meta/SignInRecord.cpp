#include "meta/SignInRecord.h"

#include <string>

#include "meta/StoredDate.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace SignInRecord {
namespace {
const char* const kSignedDaysKey = "SigninAlreadyDaysNum";
const char* const kLastSignInKey = "SigninLastCheckTime";
}  // namespace

SignInCycle::Record Load() {
    SignInCycle::Record record;
    record.signedDays = StoredValues::ReadIntWithin(kSignedDaysKey, 0, 0, SignInCycle::kSlots);
    record.lastSignIn = StoredDate::Read(PreferenceStore::GetString(kLastSignInKey), "The last sign-in date");
    return record;
}

void Store(const SignInCycle::Record& record) {
    PreferenceStore::SetInt(kSignedDaysKey, record.signedDays);
    PreferenceStore::SetString(kLastSignInKey, record.lastSignIn ? record.lastSignIn->ToText() : std::string());
}

}  // namespace SignInRecord
