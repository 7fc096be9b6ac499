/*
 * Holds the process-wide clock behind a mutex and falls back to one shared system clock when none
 * is set.
 */
#include "engine/system/WallClock.h"

#include "engine/system/SystemWallClock.h"

#include <mutex>

namespace engine {

namespace {
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<WallClock> current;
};
ClockState& State() {
    static ClockState s;
    return s;
}
std::shared_ptr<WallClock> SystemClock() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
} // namespace

std::shared_ptr<WallClock> WallClock::Current() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Filled on first use, so callers never receive null.
    if (!s.current) s.current = SystemClock();
    // The caller shares ownership, so a clock it holds outlives a later SetCurrent.
    return s.current;
}

void WallClock::SetCurrent(std::shared_ptr<WallClock> clock) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.current = clock ? std::move(clock) : SystemClock();
}

} // namespace engine
