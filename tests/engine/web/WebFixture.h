#pragma once
// The test world plus a loopback server, and frame stepping in real time, because transfers take
// real time while the test clock does not move by itself.

#include "engine/web/LoopbackServer.h"
#include "support/TestWorld.h"

#include "engine/web/Web.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class WebFixture : public TestWorld {
protected:
    // Runs frames (with a short real pause between them) until the predicate holds or `realSeconds`
    // of real time pass; returns whether it held.
    bool StepUntilReal(const std::function<bool()>& predicate, double realSeconds = 5.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool StepUntilDone(const std::shared_ptr<engine::WebRequest>& request, double realSeconds = 5.0) {
        return StepUntilReal([&] { return request->IsDone(); }, realSeconds);
    }

    LoopbackServer loopback;
};
