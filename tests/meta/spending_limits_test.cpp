// The minors' spending limits: the verdict by age, price and the period's total, the period's
// length, and a purchase's review and credit against the store.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Log.h"
#include "meta/GoldPurchase.h"
#include "meta/SpendingLimits.h"
#include "meta/SpendingRecord.h"
#include "persist/CurrentPlayer.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/save_fixture.h"

namespace {
using engine::DateTime;
using SpendingLimits::Verdict;

DateTime Day(int day, int hour = 12) { return DateTime::FromCivil(2026, 1, 1, hour).AddHours(24.0 * (day - 1)); }
}  // namespace

TEST(SpendingLimitsTest, VerdictByAgePriceAndTotal) {
    struct Case {
        int age, price, spent;
        Verdict verdict;
    };
    const Case cases[] = {
        {0, 1, 0, Verdict::TooYoung},
        {7, 1, 0, Verdict::TooYoung},
        {7, 6, 0, Verdict::TooYoung},
        {-3, 1, 0, Verdict::TooYoung},
        {8, 50, 0, Verdict::Allowed},
        {8, 51, 0, Verdict::OverPerPurchase},
        {15, 20, 180, Verdict::Allowed},  // reaches 200 exactly
        {15, 1, 200, Verdict::OverPerPeriod},
        {15, 51, 200, Verdict::OverPerPurchase},  // the single limit is told first
        {15, 50, 151, Verdict::OverPerPeriod},
        {16, 100, 0, Verdict::Allowed},
        {16, 101, 0, Verdict::OverPerPurchase},
        {17, 100, 300, Verdict::Allowed},  // reaches 400 exactly
        {17, 1, 400, Verdict::OverPerPeriod},
        {17, 60, 199, Verdict::Allowed},  // the younger band's limits no longer apply
        {18, 648, 100000, Verdict::Allowed},
        {20, 1000, 2147483000, Verdict::Allowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age) + ", price " + std::to_string(c.price) + ", spent " +
                     std::to_string(c.spent));
        EXPECT_EQ(SpendingLimits::Judge(c.age, c.price, c.spent), c.verdict);
    }
}

TEST(SpendingLimitsTest, APeriodLastsThirtyWholeDays) {
    struct Case {
        const char* name;
        std::optional<DateTime> start;
        DateTime now;
        bool startsNew;
    };
    const Case cases[] = {
        {"none stored", std::nullopt, Day(1), true},
        {"same day", Day(1, 8), Day(1, 20), false},
        {"30 whole days", Day(1), Day(31), false},
        {"a second short of 31 days", Day(1), Day(32).AddSeconds(-1), false},
        {"31 days", Day(1), Day(32), true},
        {"a year", Day(1), Day(366), true},
        {"clock set back a day", Day(10), Day(9), false},
        {"clock set back 31 days", Day(40), Day(9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpendingLimits::StartsNewPeriod(c.start, c.now), c.startsNew);
    }
}

class GoldPurchaseTest : public save_test::FreshInstallTest {
protected:
    static GoldPurchase::Pack Pack(int price) { return {price * 10, price, "gold_" + std::to_string(price)}; }
    // Reviews and, when allowed, credits a pack; answers the verdict.
    static Verdict Buy(int price, int age, const DateTime& now) {
        const GoldPurchase::Review review = GoldPurchase::Check(Pack(price), age, now);
        if (review.verdict == Verdict::Allowed) GoldPurchase::Credit(Pack(price));
        return review.verdict;
    }
};

TEST_F(GoldPurchaseTest, AMinorsPeriodRunsOutAfterThirtyDays) {
    EXPECT_EQ(Buy(50, 15, Day(1)), Verdict::Allowed);
    EXPECT_EQ(SpendingRecord::PeriodStart(), Day(1));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Buy(50, 15, Day(10 + i)), Verdict::Allowed);
    EXPECT_EQ(SpendingRecord::Spent(), 200);
    EXPECT_EQ(Buy(1, 15, Day(31)), Verdict::OverPerPeriod);
    EXPECT_EQ(SpendingRecord::Spent(), 200);

    // 31 days after the start the total is empty again and the period starts anew.
    EXPECT_EQ(Buy(50, 15, Day(32)), Verdict::Allowed);
    EXPECT_EQ(SpendingRecord::Spent(), 50);
    EXPECT_EQ(SpendingRecord::PeriodStart(), Day(32));
}

TEST_F(GoldPurchaseTest, ARefusalInANewPeriodStillClearsTheOldTotal) {
    SpendingRecord::SetSpent(190);
    SpendingRecord::SetPeriodStart(Day(1));
    const GoldPurchase::Review review = GoldPurchase::Check(Pack(60), 12, Day(40));
    EXPECT_EQ(review.verdict, Verdict::OverPerPurchase);
    EXPECT_EQ(review.spent, 0);
    EXPECT_EQ(SpendingRecord::Spent(), 0);
    EXPECT_EQ(GameSave::Instance().Gold(), 10);
}

TEST_F(GoldPurchaseTest, AdultsAreNotLimitedAndTheirTotalStillGrows) {
    SpendingRecord::SetSpent(390);
    for (int age : {18, 20, 65}) EXPECT_EQ(Buy(648, age, Day(1)), Verdict::Allowed);
    EXPECT_EQ(SpendingRecord::Spent(), 390 + 3 * 648);
    EXPECT_EQ(GameSave::Instance().Gold(), 10 + 3 * 6480);
    EXPECT_FALSE(SpendingRecord::PeriodStart());  // adults start no period
}

TEST_F(GoldPurchaseTest, AClockSetBackKeepsThePeriodAndItsTotal) {
    EXPECT_EQ(Buy(100, 17, Day(60)), Verdict::Allowed);
    EXPECT_EQ(Buy(100, 17, Day(60)), Verdict::Allowed);
    EXPECT_EQ(Buy(100, 17, Day(60)), Verdict::Allowed);
    EXPECT_EQ(Buy(100, 17, Day(60)), Verdict::Allowed);
    EXPECT_EQ(Buy(1, 17, Day(10)), Verdict::OverPerPeriod);
    EXPECT_EQ(SpendingRecord::Spent(), 400);
}

TEST_F(GoldPurchaseTest, AnUnreadableStartOrTotalIsReadSafely) {
    PreferenceStore::SetString("recordTimeStampKey", "last Tuesday");
    SpendingRecord::SetSpent(-50);
    EXPECT_FALSE(SpendingRecord::PeriodStart());
    EXPECT_EQ(SpendingRecord::Spent(), 0);
    EXPECT_NE(engine::Log::Recent(), "");
    EXPECT_EQ(Buy(50, 9, Day(3)), Verdict::Allowed);
    EXPECT_EQ(SpendingRecord::PeriodStart(), Day(3));
}

TEST_F(GoldPurchaseTest, TheTotalIsKeptPerPlayerName) {
    EXPECT_EQ(SpendingRecord::SpentKey(), CurrentPlayer::Ins().UserName + "consumeNum");
    EXPECT_EQ(Buy(30, 10, Day(1)), Verdict::Allowed);
    EXPECT_EQ(PreferenceStore::GetInt(SpendingRecord::SpentKey()), 30);
}
