#pragma once
// The source of calendar time: the UTC instant and the local zone's offset. The engine reads it
// through Current(), so tests can pick the date and the time zone.

#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual double NowUnixSeconds() const = 0;
    // The local zone's offset from UTC in seconds at the given instant (east positive).
    virtual int UtcOffsetSeconds(double unixSeconds) const = 0;

    // The clock in use; the system clock unless a test set another.
    static std::shared_ptr<WallClock> Current();
    // Null restores the system clock.
    static void SetCurrent(std::shared_ptr<WallClock> clock);
};

} // namespace engine
