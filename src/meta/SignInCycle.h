#pragma once
#include <array>
#include <optional>

#include "engine/Clock.h"

// The daily sign-in: seven slots taken one per calendar day at most, in order. Days without
// a sign-in cost nothing; after the seventh slot the next sign-in starts a new cycle.
namespace SignInCycle {

constexpr int kSlots = 7;
constexpr std::array<int, kSlots> kAwardGold = {15, 30, 45, 60, 100, 120, 200};

// What the store remembers: slots signed in the current cycle (0..7) and the moment of the
// last sign-in, absent when there was none or its text could not be read.
struct Record {
    int signedDays = 0;
    std::optional<engine::DateTime> lastSignIn;
};

// What the screen shows on a given day.
struct Today {
    int slot = 0;              // the slot today's sign-in takes, or took when already signed
    bool signedToday = false;  // no sign-in until the calendar day after the last one
    int stamped = 0;           // slots shown as signed, the first `stamped` of the cycle
};

// A wall clock set back before the last sign-in's day counts as signed today: the next
// sign-in waits for the calendar day after it, so moving the clock never pays twice.
Today Look(const Record& record, const engine::DateTime& now);

// The record after signing in at `now`; unchanged when today is already signed.
Record AfterSigning(const Record& record, const engine::DateTime& now);

// The gold of a slot (0-based); 0 outside the cycle.
int AwardGold(int slot);

}  // namespace SignInCycle
