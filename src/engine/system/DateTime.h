#pragma once
// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind saying whether it is UTC, the local zone's time, or unspecified. Local values use
// the offset of WallClock::Current(), so tests pick the zone.

#include "engine/system/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [MinTicks, MaxTicks] are clamped.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks)), _kind(kind) {}
    // An invalid date or time logs an error and gives MinValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static constexpr DateTime MinValue() { return DateTime(MinTicks); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    // Unspecified gives the UTC calendar value without claiming it is UTC.
    static DateTime FromUnixSeconds(double unixSeconds, DateTimeKind kind = DateTimeKind::Utc);

    static bool IsLeapYear(int year);
    // 0 for a year outside 1..9999 or a month outside 1..12.
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    // 0 is Sunday.
    int DayOfWeek() const;
    // 1 for the first of January.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Results past MinValue or MaxValue are clamped.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }

    // Local values are converted with the clock's offset; Utc and Unspecified are read as UTC.
    double ToUnixSeconds() const;
    // Utc and Unspecified values are read as UTC.
    DateTime ToLocalTime() const;
    // Local and Unspecified values are read as local time.
    DateTime ToUniversalTime() const;

    // "yyyy-MM-ddTHH:mm:ss.fffffff", then "Z" for Utc or "+hh:mm"/"-hh:mm" for Local.
    std::string ToRoundTripString() const;
    // Accepts the round-trip form (1 to 7 fraction digits, suffix optional), "yyyy-MM-dd HH:mm:ss"
    // and "yyyy-MM-dd". An offset suffix gives a Local value in the clock's zone; no suffix gives
    // Unspecified. Anything else, or an impossible date, fails and leaves `out` alone.
    static bool TryParse(std::string_view text, DateTime& out);
    // Runs of y (4 or 2), M, d, H, m, s (1 unpadded or 2 padded) and f (1 to 7 fraction digits)
    // are replaced; every other character is copied, so "dd/MM/yyyy" and "HH:mm:ss" work.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

    // Like the common date libraries, comparisons and differences use the ticks and ignore the kind.
    constexpr bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }
    constexpr TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }

private:
    // The local zone's offset in ticks for a value of this kind's instant.
    int64_t LocalOffsetTicks() const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& os, const DateTime& value);
std::ostream& operator<<(std::ostream& os, const TimeSpan& value);

} // namespace engine
