#include "engine/Clock.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/ParseNumber.h"

namespace engine {
namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Days between 1970-01-01 and the given proleptic Gregorian date (the well-known civil algorithm).
int64_t DaysFromEpoch(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil CivilFromEpochDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// DateTime counts from 0001-01-01, which lies this many days before 1970-01-01.
constexpr int64_t kEpochOffsetDays = 719162;
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) { return DaysFromEpoch(y, m, d) + kEpochOffsetDays; }
Civil CivilFromDays(int64_t days) { return CivilFromEpochDays(days - kEpochOffsetDays); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool& UseFixed() {
    static bool fixed = false;
    return fixed;
}
DateTime& FixedNow() {
    static DateTime now;
    return now;
}
int64_t& Offset() {
    static int64_t offset = 0;
    return offset;
}

DateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day); }
int DateTime::Hour() const {
    return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) / 3600);
}
int DateTime::Minute() const { return static_cast<int>((seconds_ % 3600 + 3600) % 3600 / 60); }
int DateTime::Second() const { return static_cast<int>((seconds_ % 60 + 60) % 60); }

std::string DateTime::ToText() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

std::string DateTime::ToShortDateText() const {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", Year(), Month(), Day());
    return buf;
}

std::string DateTime::ToFileStamp() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // Only the two forms the game writes: "2026/12/23" and "2026/12/23 09:05:07".
    static constexpr std::string_view kShape = "dddd/dd/dd dd:dd:dd";
    if (text.size() != 10 && text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // Every field is digits by now; -1 would fail the checks below.
    auto number = [&](size_t at, size_t digits) {
        return ParseNumber<int>(std::string_view(text).substr(at, digits)).value_or(-1);
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const bool full = text.size() == kShape.size();
    const int h = full ? number(11, 2) : 0, mi = full ? number(14, 2) : 0, s = full ? number(17, 2) : 0;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int monthDays = kDaysInMonth[mo - 1] + (mo == 2 && leap ? 1 : 0);
    if (d > monthDays) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

TimeSpanParts TimeSpanParts::Of(int64_t totalSeconds) {
    const int64_t magnitude = totalSeconds < 0 ? -totalSeconds : totalSeconds;
    TimeSpanParts parts;
    parts.days = magnitude / kSecondsPerDay;
    parts.hours = static_cast<int>(magnitude % kSecondsPerDay / 3600);
    parts.minutes = static_cast<int>(magnitude % 3600 / 60);
    parts.seconds = static_cast<int>(magnitude % 60);
    return parts;
}

DateTime Clock::Now() { return (UseFixed() ? FixedNow() : SystemNow()).AddSeconds(Offset()); }
void Clock::SetFixed(const DateTime& now) {
    UseFixed() = true;
    FixedNow() = now;
    Offset() = 0;
}
void Clock::UseSystem() {
    UseFixed() = false;
    Offset() = 0;
}
void Clock::Advance(int64_t seconds) { Offset() += seconds; }

}  // namespace engine
