/*
 * Paces a loop by sleeping to a deadline one period ahead; the first Wait after construction or
 * Reset only sets that deadline.
 */
#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(int framesPerSecond)
    : _period(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {
}

void FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (!_started) {
        _started = true;
        _next = now + _period;
        return;
    }
    if (now < _next) {
        std::this_thread::sleep_until(_next);
        // Counted from the old deadline, so oversleeping does not add up.
        _next += _period;
    } else {
        // Late: no catching up with a burst of frames.
        _next = now + _period;
    }
}

void FramePacer::Reset() {
    _started = false;
}

} // namespace app
