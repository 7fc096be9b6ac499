/*
 * Reads the system clock and asks the C library for the zone offset at a given instant; one it
 * can't convert gives 0.
 */
#include "engine/system/SystemWallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

double SystemWallClock::NowUnixSeconds() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

int SystemWallClock::UtcOffsetSeconds(double unixSeconds) const {
    if (!std::isfinite(unixSeconds)) return 0;
    // Rounds down so instants before 1970 stay in their own second: -0.5 becomes -1, not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace engine
