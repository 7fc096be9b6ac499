#pragma once
// The machine's real clock and time zone.

#include "engine/system/WallClock.h"

namespace engine {

class SystemWallClock : public WallClock {
public:
    double NowUnixSeconds() const override;
    int UtcOffsetSeconds(double unixSeconds) const override;
};

} // namespace engine
