#pragma once
#include "meta/SignInCycle.h"

// The sign-in's two stored keys: "SigninAlreadyDaysNum", the slots signed in the cycle, and
// "SigninLastCheckTime", the last sign-in's local date and time as engine::DateTime::ToText
// writes it ("2026/12/23 09:05:07"), which reads back to the second.
namespace SignInRecord {

// A count outside 0..7 is logged and brought within; a date text that does not read is
// logged and taken as no sign-in yet.
SignInCycle::Record Load();

// Writes both keys in memory; the caller commits them with what they paid.
void Store(const SignInCycle::Record& record);

}  // namespace SignInRecord
