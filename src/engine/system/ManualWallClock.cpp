/*
 * Keeps an instant and a zone offset under one mutex, both changed only through the setters.
 */
#include "engine/system/ManualWallClock.h"

namespace engine {

ManualWallClock::ManualWallClock(double unixSeconds, int utcOffsetSeconds)
    : _now(unixSeconds), _offset(utcOffsetSeconds) {}

double ManualWallClock::NowUnixSeconds() const {
    std::lock_guard lock(_mutex);
    return _now;
}

// The instant is ignored: one offset holds for all dates, with no daylight-saving shifts.
int ManualWallClock::UtcOffsetSeconds(double) const {
    std::lock_guard lock(_mutex);
    return _offset;
}

void ManualWallClock::SetNowUnixSeconds(double unixSeconds) {
    std::lock_guard lock(_mutex);
    _now = unixSeconds;
}

// A negative step moves the clock back.
void ManualWallClock::Advance(double seconds) {
    std::lock_guard lock(_mutex);
    _now += seconds;
}

void ManualWallClock::SetUtcOffsetSeconds(int offsetSeconds) {
    std::lock_guard lock(_mutex);
    _offset = offsetSeconds;
}

} // namespace engine
