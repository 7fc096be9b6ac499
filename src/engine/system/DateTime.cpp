/*
 * Converts between tick counts, calendar fields, Unix seconds, zones and text. A value holds only
 * ticks and a kind, so calendar fields are computed anew from the day number on each call. Zone
 * conversions ask the current WallClock for the offset at a UTC instant, and parsing and printing
 * build on the same day arithmetic. Sums go through Add, which clamps to the supported range,
 * while TryParse rejects text that falls outside it.
 */
#include "engine/system/DateTime.h"

#include "engine/core/Log.h"
#include "engine/system/WallClock.h"

#include <cstdio>

namespace engine {

namespace {

// Row 1 is for leap years. Entry m counts the days up to the end of month m, so entry m - 1 is
// where month m starts: leap February has 60 - 31 = 29 days.
constexpr int CumulativeDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
// 400 years have 97 leap days, 100 years have 24 and 4 years have 1, when the cycles are counted
// from year 1.
constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;

// Counts whole days since 0001-01-01, which is day 0. For 1970-01-01, y is 1969 and the sum is
// 718685 + 492 - 19 + 4 = 719162. The month must already be checked, since it indexes the table.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    int leap = DateTime::IsLeapYear(year) ? 1 : 0;
    return y * 365 + y / 4 - y / 100 + y / 400 + CumulativeDays[leap][month - 1] + day - 1;
}

struct Civil {
    int year = 1, month = 1, day = 1, dayOfYear = 1;
};

// Walks the 400, 100, 4 and 1-year cycles; the last year of a 100 or 4-year cycle is one day longer.
Civil CivilFromDays(int64_t days) {
    int64_t n = days;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    // On the last day of a 400-year cycle the division gives 4, one past the last century. Day
    // 146096 is held at century 3 with 36524 days left, then at 24 four-year cycles and, by the
    // same cap below, at year 3 with 365 left: 31 December 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;

    Civil c;
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    const int* table = CumulativeDays[DateTime::IsLeapYear(c.year) ? 1 : 0];
    int month = 1;
    // Here n is the day of the year counted from 0. It is always below the table's last entry, so
    // the loop stops by month 12.
    while (n >= table[month])
        ++month;
    c.month = month;
    c.day = static_cast<int>(n - table[month - 1]) + 1;
    return c;
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay);
}

double UnixSecondsOfTicks(int64_t utcTicks) {
    // The epoch is subtracted as an integer first; converting the much larger raw tick count to
    // double would lose more precision.
    return static_cast<double>(utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int64_t ClockOffsetTicks(int64_t utcTicks) {
    return static_cast<int64_t>(WallClock::Current()->UtcOffsetSeconds(UnixSecondsOfTicks(utcTicks))) *
           TimeSpan::TicksPerSecond;
}

// Reads exactly `count` digits.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& value) {
    // On failure neither pos nor value changes, so callers can simply give up.
    if (pos + count > text.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    value = v;
    return true;
}

bool ReadChar(std::string_view text, size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

// The width is a minimum with zero padding, so 7 at width 2 gives "07" and a longer number is
// printed in full.
void AppendNumber(std::string& out, int64_t value, int width) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    out += buffer;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Error("DateTime: ", year, "-", month, "-", day, " ", hour, ":", minute, ":", second, ".",
                   millisecond, " is not a valid date and time; using the minimum value");
        // The ticks stay at 0, but the requested kind is kept.
        return;
    }
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return FromUnixSeconds(WallClock::Current()->NowUnixSeconds(), DateTimeKind::Utc);
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, DateTimeKind kind) {
    // Times beyond the supported years are clamped by Add. After that only Local shifts the ticks;
    // the other kinds just relabel them.
    DateTime utc = DateTime(UnixEpochTicks, DateTimeKind::Utc).Add(TimeSpan::FromSeconds(unixSeconds));
    if (kind == DateTimeKind::Local) return utc.ToLocalTime();
    return utc.WithKind(kind);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    // This check also guards the table index below, and the 0 it returns is what makes IsValid
    // refuse a bad year or month.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* table = CumulativeDays[IsLeapYear(year) ? 1 : 0];
    return table[month] - table[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int days = DaysInMonth(year, month);
    return days > 0 && day >= 1 && day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int DateTime::Year() const {
    return CivilOf(_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(_ticks).day;
}
int DateTime::DayOfYear() const {
    return CivilOf(_ticks).dayOfYear;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Adding 1 makes day 0 a Monday with Sunday as 0. For 1970-01-01, 719163 % 7 is 4, a Thursday.
    return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t sum = 0;
    // This catches only a sum that does not fit in 64 bits; a sum that fits but leaves the date
    // range is clamped by the constructor.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &sum)) sum = span.Ticks() < 0 ? MinTicks : MaxTicks;
    return DateTime(sum, _kind);
}

double DateTime::ToUnixSeconds() const {
    return UnixSecondsOfTicks(ToUniversalTime()._ticks);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // The ticks are read as UTC here, so the offset can be looked up directly, without the guess
    // ToUniversalTime needs.
    return DateTime(_ticks, DateTimeKind::Local).Add(TimeSpan(ClockOffsetTicks(_ticks)));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant, which is not known yet: guess with the local reading,
    // then take the offset at the guess, which settles on the right side of a zone change.
    int64_t guess = ClockOffsetTicks(_ticks);
    // Say the offset goes from 1 to 2 hours at 01:00 UTC. Local 01:30 first guesses 2 hours, looks
    // again at 23:30 UTC the day before, gets 1 hour and ends at 00:30 UTC.
    int64_t offset = ClockOffsetTicks(_ticks - guess);
    return DateTime(_ticks, DateTimeKind::Utc).Add(TimeSpan(-offset));
}

int64_t DateTime::LocalOffsetTicks() const {
    return _ticks - ToUniversalTime()._ticks;
}

std::string DateTime::ToRoundTripString() const {
    std::string out = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        int64_t offsetMinutes = LocalOffsetTicks() / TimeSpan::TicksPerMinute;
        out += offsetMinutes < 0 ? '-' : '+';
        // The sign is already written, so the parts must be positive: -330 minutes prints as
        // "-05:30".
        if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
        AppendNumber(out, offsetMinutes / 60, 2);
        out += ':';
        AppendNumber(out, offsetMinutes % 60, 2);
    }
    return out;
}

// Reads from left to right and writes out only just before returning true, so a failure at any
// point leaves it untouched.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return false;
    // Must come before DaysFromCivil, which uses the month as an index.
    if (!IsValid(year, month, day)) return false;
    int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;
    if (pos == text.size()) {
        out = DateTime(ticks);
        return true;
    }

    // Only the T form may go on to a fraction and a zone suffix; the form with a space must end
    // after the seconds.
    bool isoForm = text[pos] == 'T';
    if (!isoForm && text[pos] != ' ') return false;
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return false;
    if (!IsValid(year, month, day, hour, minute, second)) return false;
    ticks +=
        hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    if (!isoForm) {
        if (pos != text.size()) return false;
        out = DateTime(ticks);
        return true;
    }

    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int64_t fraction = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) return false;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return false;
        // Scales the digits to ticks of 100 ns: ".5" reads as 5 and becomes 5,000,000, half a
        // second.
        for (; digits < 7; ++digits)
            fraction *= 10;
        ticks += fraction;
    }

    if (pos == text.size()) {
        out = DateTime(ticks);
        return true;
    }
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return false;
        out = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    char sign = text[pos];
    if (sign != '+' && sign != '-') return false;
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !ReadChar(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size())
        return false;
    if (offsetHours > 14 || offsetMinutes > 59) return false;
    int64_t offset = (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
                     (sign == '-' ? -1 : 1);
    // Local time is UTC plus the offset, so 12:00 with +02:00 is 10:00 UTC. The range is checked
    // here because the constructor would clamp silently. The offset in the text is not kept; the
    // result is in the clock's zone.
    int64_t utcTicks = ticks - offset;
    if (utcTicks < MinTicks || utcTicks > MaxTicks) return false;
    out = DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    return true;
}

std::string DateTime::ToString(std::string_view format) const {
    Civil c = CivilOf(_ticks);
    std::string out;
    out.reserve(format.size() + 8);
    size_t i = 0;
    // Each pass takes one run of the same letter, and the run's length sets the width: "MM" gives
    // 03 where "M" gives 3.
    while (i < format.size()) {
        char letter = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter)
            ++run;
        int width = static_cast<int>(run);
        auto number = [&](int64_t value, size_t maxRun) {
            if (run > maxRun) return false;
            AppendNumber(out, value, width);
            return true;
        };
        bool done = false;
        switch (letter) {
        case 'y':
            if (run == 4)
                done = number(c.year, 4);
            else if (run == 2)
                done = number(c.year % 100, 2);
            break;
        case 'M':
            done = number(c.month, 2);
            break;
        case 'd':
            done = number(c.day, 2);
            break;
        case 'H':
            done = number(Hour(), 2);
            break;
        case 'm':
            done = number(Minute(), 2);
            break;
        case 's':
            done = number(Second(), 2);
            break;
        case 'f': {
            int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
            // Drops digits from the right without rounding: 1234567 with "fff" is divided four
            // times and gives 123.
            for (size_t k = run; k < 7; ++k)
                fraction /= 10;
            done = number(fraction, 7);
            break;
        }
        default:
            break;
        }
        // A run that no case accepted, such as "yyy", "MMM" or a separator, is copied as it
        // stands.
        if (!done) out.append(format.substr(i, run));
        i += run;
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const DateTime& value) {
    return os << value.ToRoundTripString();
}

std::ostream& operator<<(std::ostream& os, const TimeSpan& value) {
    int64_t ticks = value.Ticks();
    std::string out;
    if (ticks < 0) {
        out += '-';
        // The lowest 64-bit value has no positive counterpart and negating it would overflow, so
        // it prints one tick short.
        ticks = ticks == INT64_MIN ? INT64_MAX : -ticks;
    }
    TimeSpan span(ticks);
    // Days and fraction appear only when they are not zero: 90 seconds prints as "00:01:30", and
    // one day and two hours as "1.02:00:00".
    if (span.Days() != 0) {
        AppendNumber(out, span.Days(), 1);
        out += '.';
    }
    AppendNumber(out, span.Hours(), 2);
    out += ':';
    AppendNumber(out, span.Minutes(), 2);
    out += ':';
    AppendNumber(out, span.Seconds(), 2);
    if (ticks % TimeSpan::TicksPerSecond != 0) {
        out += '.';
        AppendNumber(out, ticks % TimeSpan::TicksPerSecond, 7);
    }
    return os << out;
}

} // namespace engine
