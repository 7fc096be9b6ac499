/*
 * Stores a duration as one signed 64-bit tick count, from which all components, totals and
 * comparisons are derived. Whole-number inputs are combined exactly in integer arithmetic, while
 * fractional ones go through FromUnits, which rounds and limits them. The arithmetic operators
 * work on raw ticks and don't saturate as FromUnits does.
 */
#pragma once
// A signed length of time in 100-nanosecond ticks, the unit DateTime counts in.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace engine {

class TimeSpan {
public:
    // Each constant is int64_t, which makes the products in the constructor 64-bit: 30 days is
    // 25,920,000,000,000 ticks, far beyond an int.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Parts needn't be in their usual ranges and may be negative, since they are simply summed: 0
    // days, 1 hour and 90 minutes make 2.5 hours.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }

    constexpr int64_t Ticks() const { return _ticks; }
    // Whole components, truncated toward zero; Hours is 0..23 of the day part and so on.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // Division drops the smaller units and the remainder drops the larger ones: 90 minutes gives
    // Hours() 1 and Minutes() 30. Both operations keep the sign, so -90 minutes gives -1 and -30.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // The totals express the whole span in one unit with its fraction, so 90 minutes is 1.5 hours.
    // Tick counts above 2^53, about 28.5 years, may be rounded in the conversion to double.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        _ticks += o._ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        _ticks -= o._ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Rounds to the nearest tick and saturates, so a huge or NaN input cannot overflow.
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
        double ticks = std::round(value * static_cast<double>(ticksPerUnit));
        // NaN has to be caught first, because it would pass both limit tests below and reach the
        // integer cast, which is undefined for it.
        if (std::isnan(ticks)) return TimeSpan();
        // Slightly under 2^63, about 9.22e18, so whatever passes both tests fits the cast. Values
        // at or beyond it jump to the extreme tick count.
        constexpr double limit = 9.2e18;
        if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
        if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
        return TimeSpan(static_cast<int64_t>(ticks));
    }

    int64_t _ticks = 0;
};

} // namespace engine
