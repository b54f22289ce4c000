#include "meta/SignInRecord.h"

#include <string>

#include "engine/Log.h"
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
    const std::string text = PreferenceStore::GetString(kLastSignInKey);
    if (!text.empty()) {
        record.lastSignIn = engine::DateTime::Parse(text);
        if (!record.lastSignIn)
            engine::Log::Warning(
                std::string("The last sign-in date \"").append(text).append("\" does not read; taken as none"));
    }
    return record;
}

void Store(const SignInCycle::Record& record) {
    PreferenceStore::SetInt(kSignedDaysKey, record.signedDays);
    PreferenceStore::SetString(kLastSignInKey, record.lastSignIn ? record.lastSignIn->ToText() : std::string());
}

}  // namespace SignInRecord
