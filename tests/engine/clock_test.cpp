// Civil date-times as the game stores them, their arithmetic, and the injectable clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::TimeSpanParts;

TEST(DateTimeTest, TextRoundTrips) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
        const char* shortText;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, "0001/01/01 00:00:00", "0001/01/01"},
        {1970, 1, 1, 0, 0, 0, "1970/01/01 00:00:00", "1970/01/01"},
        {2024, 2, 29, 23, 59, 59, "2024/02/29 23:59:59", "2024/02/29"},
        {2000, 2, 29, 12, 0, 0, "2000/02/29 12:00:00", "2000/02/29"},
        {2025, 12, 31, 23, 59, 59, "2025/12/31 23:59:59", "2025/12/31"},
        {2026, 1, 1, 0, 0, 1, "2026/01/01 00:00:01", "2026/01/01"},
        {2026, 12, 23, 9, 5, 7, "2026/12/23 09:05:07", "2026/12/23"},
        {9999, 12, 31, 23, 59, 59, "9999/12/31 23:59:59", "9999/12/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime value = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(value.Year(), c.y);
        EXPECT_EQ(value.Month(), c.mo);
        EXPECT_EQ(value.Day(), c.d);
        EXPECT_EQ(value.Hour(), c.h);
        EXPECT_EQ(value.Minute(), c.mi);
        EXPECT_EQ(value.Second(), c.s);
        EXPECT_EQ(value.ToText(), c.text);
        EXPECT_EQ(value.ToShortDateText(), c.shortText);

        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, value);
        const auto parsedShort = DateTime::Parse(c.shortText);
        ASSERT_TRUE(parsedShort.has_value());
        EXPECT_EQ(*parsedShort, DateTime::FromCivil(c.y, c.mo, c.d));
    }
    EXPECT_EQ(DateTime::MinValue().ToText(), "0001/01/01 00:00:00");
}

TEST(DateTimeTest, ParseRejectsMalformedText) {
    const char* cases[] = {
        "",
        "yesterday",
        "2023/02/29",           // not a leap year
        "1900/02/29 00:00:00",  // century, not a leap year
        "2024/04/31",
        "2024/13/01",
        "2024/00/10",
        "2024/01/00",
        "2024/01/32",
        "0000/01/01",
        "2024/01/01 24:00:00",
        "2024/01/01 12:60:00",
        "2024/01/01 12:00:60",
        "2024/01/01 -1:00:00",
        "2024/01/01 12:00",  // neither form
        "2024/01/01 12",
        "2024/01/01 ",
        "2024/01/01 12:00:00 ",
        "2024/01/01 12:00:00Z",
        "2024-01-01 12:00:00",
        "2024/01",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(DateTime::Parse(text).has_value());
    }
}

TEST(DateTimeTest, ParseRejectsTextTheGameNeverWrites) {
    const char* cases[] = {"2024/01/01x", "2024/01/01T",          "2024/1/1",
                           "+2024/01/01", "2024/01/01\t12:00:00", " 2024/01/01 12:00:00"};
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(DateTime::Parse(text).has_value());
    }
}

TEST(DateTimeTest, AddHoursCrossesDayMonthAndYearEnds) {
    struct Case {
        const char* from;
        double hours;
        const char* to;
    } cases[] = {
        {"2025/12/31 23:00:00", 2, "2026/01/01 01:00:00"},   {"2026/01/01 00:30:00", -1, "2025/12/31 23:30:00"},
        {"2024/02/28 22:00:00", 26, "2024/03/01 00:00:00"},  // through the leap day
        {"2023/02/28 22:00:00", 26, "2023/03/02 00:00:00"},  {"2026/01/31 12:00:00", 24, "2026/02/01 12:00:00"},
        {"2026/04/30 23:59:59", 0.5, "2026/05/01 00:29:59"}, {"2026/03/10 08:00:00", 24 * 365, "2027/03/10 08:00:00"},
        {"2026/03/10 08:00:00", 0, "2026/03/10 08:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.hours) + "h");
        const auto from = DateTime::Parse(c.from);
        ASSERT_TRUE(from.has_value());
        EXPECT_EQ(from->AddHours(c.hours).ToText(), c.to);
        EXPECT_EQ(from->AddHours(c.hours).SecondsSince(*from), static_cast<int64_t>(c.hours * 3600));
    }
}

TEST(DateTimeTest, TimeSpanPartsSplitsIntoDaysHoursMinutesSeconds) {
    struct Case {
        int64_t seconds;
        int64_t days;
        int hours, minutes, secs;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {59, 0, 0, 0, 59},
        {3600, 0, 1, 0, 0},
        {86399, 0, 23, 59, 59},
        {86400, 1, 0, 0, 0},
        {90061, 1, 1, 1, 1},
        {-90061, 1, 1, 1, 1},  // a span into the past has the same parts
        {400LL * 86400 + 7200 + 5, 400, 2, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const TimeSpanParts parts = TimeSpanParts::Of(c.seconds);
        EXPECT_EQ(parts.days, c.days);
        EXPECT_EQ(parts.hours, c.hours);
        EXPECT_EQ(parts.minutes, c.minutes);
        EXPECT_EQ(parts.seconds, c.secs);
    }
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, FixedClockStandsStillUntilAdvanced) {
    const DateTime start = DateTime::FromCivil(2026, 12, 31, 22, 0, 0);
    Clock::SetFixed(start);
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start);

    Clock::AdvanceHours(3);
    EXPECT_EQ(Clock::Now().ToText(), "2027/01/01 01:00:00");
    Clock::Advance(-7200);
    EXPECT_EQ(Clock::Now().ToText(), "2026/12/31 23:00:00");

    // Setting a new fixed time forgets earlier advances.
    Clock::SetFixed(start);
    EXPECT_EQ(Clock::Now(), start);
}

}  // namespace
