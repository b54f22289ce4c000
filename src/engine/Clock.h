#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A local civil date and time with one-second resolution. Arithmetic never consults a time
// zone: the value is what the device's wall clock showed.
class DateTime {
public:
    DateTime() = default;  // the earliest representable moment, 0001/01/01 00:00:00
    static DateTime MinValue() { return {}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime AddSeconds(int64_t seconds) const { return DateTime(seconds_ + seconds); }
    DateTime AddHours(double hours) const { return AddSeconds(static_cast<int64_t>(hours * 3600.0)); }
    int64_t SecondsSince(const DateTime& earlier) const { return seconds_ - earlier.seconds_; }
    int64_t TotalSeconds() const { return seconds_; }

    // "2026/12/23 09:05:07" — the stored form of every date-time text the game writes.
    std::string ToText() const;
    // "2026/12/23" — the short-date form; one calendar day always gives the same text.
    std::string ToShortDateText() const;
    // "20261223-090507" — for names of files kept aside, sorting by time.
    std::string ToFileStamp() const;
    // Reads either form back; anything else (including text the game never wrote) is nullopt.
    static std::optional<DateTime> Parse(const std::string& text);

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t seconds) : seconds_(seconds) {}
    int64_t seconds_ = 0;  // since 0001/01/01 00:00:00
};

// A span split the way the game asks about it: whole days, then hours, minutes and seconds.
struct TimeSpanParts {
    int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
    static TimeSpanParts Of(int64_t totalSeconds);
};

// The injectable wall clock. The desktop reads the system's local time; tests and scripts
// set a fixed time or move it by whole hours.
class Clock {
public:
    static DateTime Now();
    static void SetFixed(const DateTime& now);  // tests: the clock stands still at this moment
    static void UseSystem();                    // back to the device's clock
    static void Advance(int64_t seconds);       // moves the clock (system or fixed) forward/back
    static void AdvanceHours(double hours) { Advance(static_cast<int64_t>(hours * 3600.0)); }
};

}  // namespace engine
