#pragma once
// A wall clock that tests set by hand: a fixed instant that moves only when told, in a zone with a
// fixed offset.

#include "engine/system/WallClock.h"

#include <mutex>

namespace engine {

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(double unixSeconds = 0.0, int utcOffsetSeconds = 0);

    double NowUnixSeconds() const override;
    int UtcOffsetSeconds(double unixSeconds) const override;

    void SetNowUnixSeconds(double unixSeconds);
    void Advance(double seconds);
    void SetUtcOffsetSeconds(int offsetSeconds);

private:
    mutable std::mutex _mutex;
    double _now = 0.0;
    int _offset = 0;
};

} // namespace engine
