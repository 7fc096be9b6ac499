/*
 * Tests coroutine sequences and delayed calls by stepping a test world's time by hand and reading
 * back what a component logged. A sequence is started through its component, runs at once to its
 * first co_await, and is resumed by the world's scheduler during later steps, so the log shows
 * both the order and the moment of a resume. Other tests end a sequence early, by deactivation,
 * destruction, an explicit stop or the teardown of the world.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    int pings = 0;
    void Ping() { ++pings; }

    Sequence Steps(float seconds) {
        log.push_back("begin");
        co_await Wait::Seconds(seconds);
        log.push_back("after wait");
    }
    // The coroutine frame keeps a reference to wait but its own copy of name, so the caller's wait
    // must outlive the sequence while the name may be a temporary.
    Sequence Shared(const Wait::Seconds& wait, std::string name) {
        co_await wait;
        log.push_back(name);
    }
    Sequence Frames() {
        co_await Wait::NextFrame();
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await Wait::Frames(2);
        log.push_back("frame " + std::to_string(Time::FrameCount()));
    }
    Sequence Child() {
        log.push_back("child begin");
        co_await Wait::NextFrame();
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent begin");
        co_await Child();
        log.push_back("parent end");
    }
    Sequence Real(float seconds) {
        co_await Wait::RealSeconds(seconds);
        log.push_back("real");
    }
    Sequence Physics() {
        co_await Wait::PhysicsStep();
        log.push_back(Time::InPhysicsStep() ? "in step" : "not in step");
    }
    Sequence EndFrame() {
        co_await Wait::EndOfFrame();
        log.push_back("end of frame");
    }
    // The flag is read through the pointer whenever the condition is evaluated, so it must outlive
    // the sequence.
    Sequence UntilFlag(bool* flag) {
        co_await Wait::Until([flag] { return *flag; });
        log.push_back("flag");
    }
    // StopAllSequences is called from inside the running body, which cannot be cut off
    // mid-statement: it goes on to the next co_await and is not resumed after it.
    Sequence StopsItself() {
        log.push_back("before stop");
        StopAllSequences();
        co_await Wait::NextFrame();
        log.push_back("never");
    }
};

class Sequences : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Invoke finds a method by its registered name, so Ping must be registered before the
        // delayed-call tests use it.
        Registry::Instance().Component<Runner>("Runner").Method("Ping", &Runner::Ping);
        runner = world().CreateObject("runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(Sequences, RunsToTheFirstWaitAtOnce) {
    runner->StartSequence(runner->Steps(0.5f));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    StepSeconds(0.45f);
    EXPECT_EQ(runner->log.size(), 1u);
    StepSeconds(0.1f);
    EXPECT_EQ(runner->log.back(), "after wait");
}

// Deactivation ends a sequence rather than pausing it: after reactivation, 0.5 s is well past the
// 0.1 s wait, yet nothing more is logged.
TEST_F(Sequences, StopWhenTheObjectIsDeactivated) {
    auto handle = runner->StartSequence(runner->Steps(0.1f));
    runner->Owner().SetActive(false);
    EXPECT_FALSE(world().GetScheduler().IsSequenceRunning(handle.id));
    runner->Owner().SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Sequences, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    runner->Owner().SetActive(false);
    auto handle = runner->StartSequence(runner->Steps(0.1f));
    EXPECT_FALSE(handle);
    // Steps is called before StartSequence can refuse it, so the empty log also shows that
    // creating a Sequence runs none of its body.
    EXPECT_TRUE(runner->log.empty());
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Error));
}

TEST_F(Sequences, OneSharedWaitServesManyWaiters) {
    // A waiter counts from its own start: the first is due at 0.3 s, the second, started at 0.1 s,
    // at 0.4 s. At 0.35 s only the first has run, and at 0.45 s both have.
    const Wait::Seconds shared(0.3f);
    runner->StartSequence(runner->Shared(shared, "first"));
    StepSeconds(0.1f);
    runner->StartSequence(runner->Shared(shared, "second"));
    StepSeconds(0.25f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    StepSeconds(0.1f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Sequences, FrameWaitsCountFrames) {
    runner->StartSequence(runner->Frames());
    StepFrames(4);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 1", "frame 3"}));
}

TEST_F(Sequences, AwaitingASequenceRunsItAsAChild) {
    runner->StartSequence(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent begin", "child begin"}));
    // The child's end resumes the parent within the same frame, so one step logs both ends.
    StepFrames(1);
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(world().GetScheduler().RunningSequenceCount(), 0);
}

struct ScaleCase {
    float scale;
    float seconds;
    bool scaledDone;
    int physicsSteps;
};

class TimeScales : public Sequences, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScales, ScaleChangesScaledWaitsAndPhysicsSteps) {
    const ScaleCase c = GetParam();
    int steps = 0;
    class Counter : public Component {
    public:
        int* steps = nullptr;

    protected:
        void OnPhysicsStep() override { ++*steps; }
    };
    // The pointer is set before any step is taken, because OnPhysicsStep dereferences it
    // unchecked.
    world().CreateObject("counter")->AddComponent<Counter>()->steps = &steps;
    Time::SetTimeScale(c.scale);
    runner->StartSequence(runner->Steps(0.2f));
    runner->StartSequence(runner->Real(0.2f));
    StepSeconds(c.seconds, 0.02f);
    bool scaledDone = std::find(runner->log.begin(), runner->log.end(), "after wait") != runner->log.end();
    bool realDone = std::find(runner->log.begin(), runner->log.end(), "real") != runner->log.end();
    EXPECT_EQ(scaledDone, c.scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(steps, c.physicsSteps);
}

INSTANTIATE_TEST_SUITE_P(Core, TimeScales,
                         ::testing::Values(ScaleCase{1.0f, 0.5f, true, 25}, ScaleCase{0.1f, 0.5f, false, 2},
                                           ScaleCase{0.1f, 2.1f, true, 10}, ScaleCase{0.0f, 1.0f, false, 0}));

TEST_F(Sequences, PhysicsAndEndOfFrameWaits) {
    runner->StartSequence(runner->Physics());
    runner->StartSequence(runner->EndFrame());
    StepFrames(1, 0.02f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"in step", "end of frame"}));
}

TEST_F(Sequences, UntilWaitsForItsCondition) {
    bool flag = false;
    runner->StartSequence(runner->UntilFlag(&flag));
    StepFrames(3);
    EXPECT_TRUE(runner->log.empty());
    flag = true;
    StepFrames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag"}));
}

TEST_F(Sequences, ASequenceThatStopsItselfEndsAtItsNextWait) {
    runner->StartSequence(runner->StopsItself());
    StepFrames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before stop"}));
    EXPECT_EQ(world().GetScheduler().RunningSequenceCount(), 0);
}

TEST_F(Sequences, DelayedCallsSurviveStopAllSequencesAndRunInScaledTime) {
    // The scale is set after Invoke and still counts: 0.9 s at 0.5 is 0.45 s scaled, short of the
    // 0.5 s delay, and 1.1 s is 0.55 s, past it.
    runner->Invoke("Ping", 0.5f);
    runner->StopAllSequences();
    Time::SetTimeScale(0.5f);
    StepSeconds(0.9f);
    EXPECT_EQ(runner->pings, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(runner->pings, 1);
    EXPECT_FALSE(runner->IsInvoking("Ping"));
}

TEST_F(Sequences, DelayedCallsCanBeCancelledAndRepeat) {
    runner->InvokeRepeating("Ping", 0.1f, 0.1f);
    StepSeconds(0.35f);
    EXPECT_EQ(runner->pings, 3);
    runner->CancelInvoke("Ping");
    StepSeconds(0.5f);
    EXPECT_EQ(runner->pings, 3);
}

TEST_F(Sequences, InvokeOfAnUnknownMethodIsAnError) {
    runner->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Error));
}

TEST_F(Sequences, DestroyingTheOwnerStopsItsSequencesAndCalls) {
    runner->StartSequence(runner->Steps(0.2f));
    runner->Invoke("Ping", 0.1f);
    world().Destroy(&runner->Owner());
    StepSeconds(0.5f);
    EXPECT_EQ(world().GetScheduler().RunningSequenceCount(), 0);
}

// Starts a sequence when enabled and stops it by handle when disabled. The counters are static so
// that they can be read after the world has destroyed the component.
class StopsOnDisable : public Component {
public:
    // What became of the sequence's frame: its locals' destructors, a resume after the wait, the
    // stop in OnDisable.
    static int framesEnded, resumed, disables;
    SequenceHandle handle;
    Sequence Wait() {
        struct Tally {
            ~Tally() { ++framesEnded; }
        } tally;
        // The method's own name does not hide the Wait used here, as lookup before :: ignores
        // functions.
        co_await Wait::Seconds(10.0f);
        ++resumed;
    }

protected:
    void OnEnable() override { handle = StartSequence(Wait()); }
    void OnDisable() override {
        ++disables;
        StopSequence(handle);
    }
};
int StopsOnDisable::framesEnded = 0;
int StopsOnDisable::resumed = 0;
int StopsOnDisable::disables = 0;

TEST(SequenceTeardown, StoppingASequenceWhileTheWorldIsTornDownIsSafe) {
    auto clock = std::make_shared<ManualClock>();
    StopsOnDisable::framesEnded = StopsOnDisable::resumed = StopsOnDisable::disables = 0;
    {
        // The world lives in this block so that its destructor runs before the checks, with the 10
        // s wait still pending after 0.1 s.
        World w(clock);
        w.CreateObject("a")->AddComponent<StopsOnDisable>();
        clock->Advance(0.1);
        w.Tick();
        ASSERT_EQ(w.GetScheduler().RunningSequenceCount(), 1);
    } // the world's destructor disables the component after its sequences are gone
    EXPECT_EQ(StopsOnDisable::disables, 1);
    EXPECT_EQ(StopsOnDisable::framesEnded, 1) << "the frame is freed once, neither leaked nor twice";
    EXPECT_EQ(StopsOnDisable::resumed, 0);
}

} // namespace
