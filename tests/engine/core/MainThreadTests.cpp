/*
 * Checks where in a frame posted work runs: after the input phase, before the starts, and in the
 * order it was posted. A world system, a probe's callbacks and the posted functions all add to one
 * journal, so its lines give the sequence across the phases.
 */
#include "Probe.h"
#include "support/TestWorld.h"

#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Hands work over from the input phase, as a service's stand-in delivering on the main thread does.
class HandingOverSystem : public WorldSystem {
public:
    explicit HandingOverSystem(Journal& journal) : _journal(journal) {}
    void OnInput() override {
        _journal.Add("input");
        if (_handOver) MainThread::Post([this] { _journal.Add("handed over in the input phase"); });
        // Hands over once; later input phases add their "input" line and post nothing.
        _handOver = false;
    }

private:
    Journal& _journal;
    bool _handOver = true;
};

class MainThreadQueue : public TestWorld {
protected:
    Journal journal;
};

TEST_F(MainThreadQueue, WorkRunsAfterTheInputPhaseAndBeforeTheStartsOfTheSameFrame) {
    world().AddSystem(std::make_unique<HandingOverSystem>(journal));
    // Probe's own journal pointer is not set in this suite, so its hooks note nothing by
    // themselves and the expected lines are just those the lambdas add.
    Probe::Register();
    Probe* probe = world().CreateObject("Probe")->AddComponent<Probe>();
    probe->onStart = [this](Probe&) { journal.Add("start"); };
    probe->onFrame = [this](Probe&) { journal.Add("frame"); };
    MainThread::Post([this] { journal.Add("posted before the frame"); });
    EXPECT_EQ(MainThread::PendingCount(), 1) << "nothing runs at the call";

    StepFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"input", "posted before the frame",
                                                       "handed over in the input phase", "start", "frame"}));
    EXPECT_EQ(MainThread::PendingCount(), 0);
}

TEST_F(MainThreadQueue, WorkPostedWhileTheQueueDrainsRunsInTheSameDrain) {
    MainThread::Post([this] {
        journal.Add("outer");
        MainThread::Post([this] { journal.Add("inner"); });
    });
    MainThread::Post([this] { journal.Add("second"); });
    StepFrames(1);
    // When the outer work posts the inner one, "second" is already in the queue, so "inner" goes
    // behind it but still runs within this one frame.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"outer", "second", "inner"}));
}

} // namespace
