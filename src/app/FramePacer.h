#pragma once
// Holds the frame loop to at most a rate (60 a second): waits out what is left of a frame's time.
// Vsync may already have waited; a frame that ran late starts the count again.

#include <chrono>

namespace app {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);
    void Wait();
    // After a pause: the next frame starts at once.
    void Reset();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration _period;
    Clock::time_point _next;
    bool _started = false;
};

} // namespace app
