// The sign-in cycle across days: which slot is today, whether today is signed, what it pays,
// and how the stored record reads back, a damaged one included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "meta/SignInCycle.h"
#include "meta/SignInRecord.h"
#include "persist/PreferenceStore.h"

namespace {
using engine::DateTime;
using SignInCycle::Record;

DateTime At(int day, int hour = 10) { return DateTime::FromCivil(2026, 12, day, hour, 0, 0); }

// Signs in on each day in turn; answers the slot each sign-in took, -1 where none was due.
std::vector<int> SignOn(Record& record, const std::vector<DateTime>& days) {
    std::vector<int> slots;
    for (const DateTime& day : days) {
        const SignInCycle::Today today = SignInCycle::Look(record, day);
        slots.push_back(today.signedToday ? -1 : today.slot);
        record = SignInCycle::AfterSigning(record, day);
    }
    return slots;
}
}  // namespace

TEST(SignInCycleTest, SlotsTakenAcrossDays) {
    struct Case {
        const char* name;
        std::vector<DateTime> days;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"first day", {At(1)}, {0}},
        {"next day", {At(1), At(2)}, {0, 1}},
        {"same day twice", {At(1, 8), At(1, 23)}, {0, -1}},
        {"just after midnight", {At(1, 23), DateTime::FromCivil(2026, 12, 2, 0, 0, 1)}, {0, 1}},
        {"missed days cost nothing", {At(7), At(10), At(20)}, {0, 1, 2}},
        {"seventh slot, then a new cycle",
         {At(1), At(2), At(3), At(4), At(5), At(6), At(7), At(7, 22), At(8)},
         {0, 1, 2, 3, 4, 5, 6, -1, 0}},
        {"clock set back a day", {At(10), At(9), At(10, 23), At(11)}, {0, -1, -1, 1}},
        {"clock set back a year", {At(10), DateTime::FromCivil(2025, 12, 10, 10)}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        EXPECT_EQ(SignOn(record, c.days), c.slots);
    }
}

TEST(SignInCycleTest, StampsAndSlotShownOnADay) {
    struct Case {
        const char* name;
        Record record;
        DateTime now;
        int slot, stamped;
        bool signedToday;
    };
    const Case cases[] = {
        {"fresh", {}, At(5), 0, 0, false},
        {"two signed, today free", {2, At(3)}, At(5), 2, 2, false},
        {"two signed, second today", {2, At(5, 8)}, At(5), 1, 2, true},
        {"all seven signed today", {7, At(5, 8)}, At(5), 6, 7, true},
        {"all seven signed yesterday", {7, At(4)}, At(5), 0, 0, false},
        {"date missing, count kept", {3, std::nullopt}, At(5), 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SignInCycle::Today today = SignInCycle::Look(c.record, c.now);
        EXPECT_EQ(today.slot, c.slot);
        EXPECT_EQ(today.stamped, c.stamped);
        EXPECT_EQ(today.signedToday, c.signedToday);
    }
}

TEST(SignInCycleTest, EachSlotPaysItsGold) {
    const int expected[] = {15, 30, 45, 60, 100, 120, 200};
    for (int slot = 0; slot < SignInCycle::kSlots; ++slot) EXPECT_EQ(SignInCycle::AwardGold(slot), expected[slot]);
    EXPECT_EQ(SignInCycle::AwardGold(-1), 0);
    EXPECT_EQ(SignInCycle::AwardGold(7), 0);
}

class SignInRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        engine::Log::ClearRecent();
    }
    void TearDown() override { PreferenceStore::OpenInMemory(); }
};

TEST_F(SignInRecordTest, RoundTripsToTheSecond) {
    const Record written{4, DateTime::FromCivil(2026, 3, 9, 23, 59, 58)};
    SignInRecord::Store(written);
    const Record read = SignInRecord::Load();
    EXPECT_EQ(read.signedDays, 4);
    ASSERT_TRUE(read.lastSignIn);
    EXPECT_EQ(*read.lastSignIn, *written.lastSignIn);
}

TEST_F(SignInRecordTest, UnreadableValuesReadAsAbsentWithAWarning) {
    struct Case {
        const char* date;
        int days;
        int expectedDays;
    };
    const Case cases[] = {
        {"yesterday", 2, 2}, {"2026/13/40 10:00:00", 3, 3}, {"12/24/2026", 1, 1}, {"", 9, 7}, {"", -4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        engine::Log::ClearRecent();
        PreferenceStore::SetString("SigninLastCheckTime", c.date);
        PreferenceStore::SetInt("SigninAlreadyDaysNum", c.days);
        const Record read = SignInRecord::Load();
        EXPECT_FALSE(read.lastSignIn);
        EXPECT_EQ(read.signedDays, c.expectedDays);
        EXPECT_NE(engine::Log::Recent(), "");
    }
}
