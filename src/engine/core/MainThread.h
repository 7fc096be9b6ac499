#pragma once
// Work handed to the main thread from other threads. The frame loop drains the queue at the
// start of each frame, before input; actions posted during the drain run in the same drain.

#include <functional>
#include <thread>

namespace engine {

class MainThread {
public:
    // Callable from any thread.
    static void Post(std::function<void()> action);
    // Runs every queued action on the calling thread; the frame loop calls it. Returns how many ran.
    static int Drain();
    // Records the calling thread as the main thread (the world does this when it is made).
    static void MarkCurrent();
    static bool IsCurrent();
    // Pending actions; for tests.
    static int PendingCount();
    // Drops everything queued (a new world starts clean).
    static void Clear();
};

} // namespace engine
