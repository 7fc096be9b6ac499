/*
 * Steps a world frame by frame and checks when component hooks run: at once for adding, enabling
 * and disabling, within a frame for starts and queued destroys. Many tests compare the lines that
 * probes write to the fixture's journal; others read counters, refs or the log. Later tests use
 * small components that note the frame number of each hook, or that feed the start and destroy
 * queues without end. The journal pointer is a static, so it must be set before the first probe is
 * added and cleared before the fixture goes away.
 */
#include "Probe.h"
#include "support/TestWorld.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <stdexcept>

using namespace engine;

// Storage for the static declared in Probe.h. While it is null, Note records nothing, so probes
// also work in suites that set no journal.
Journal* Probe::journal = nullptr;

namespace {

class Lifecycle : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Probe::Register();
        Probe::journal = &journal;
    }
    void TearDown() override {
        // Hooks that run during the base teardown can still write to the journal, so the pointer
        // is cleared after it. Left set, it would point into a destroyed fixture, and a probe in
        // another suite would write there.
        TestWorld::TearDown();
        Probe::journal = nullptr;
    }
    // AddComponent has already run OnCreate and OnEnable by the time the label is set. Those two
    // calls are therefore noted as "probe.OnCreate" and "probe.OnEnable", and later ones under the
    // given name.
    Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
        SceneObject* o = world().CreateObject(name, parent);
        Probe* p = o->AddComponent<Probe>();
        p->label = name;
        return p;
    }
    Journal journal;
};

TEST_F(Lifecycle, AddComponentRunsCreateAndEnableAtOnce) {
    Probe* p = MakeProbe("a");
    (void)p;
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"probe.OnCreate", "probe.OnEnable"}));
}

TEST_F(Lifecycle, DisableRunsSynchronouslyThroughTheSubtreeAndReadsInactive) {
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", &root->GetTransform());
    Probe* grandchild = MakeProbe("grandchild", &child->GetTransform());
    // Drops the create and enable lines of the three probes, so that the comparison below sees the
    // switch alone.
    journal.lines.clear();

    root->Owner().SetActive(false);

    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    EXPECT_FALSE(root->activeInHierarchyInDisable);
    EXPECT_FALSE(grandchild->activeInHierarchyInDisable);
    // Switching the root off leaves the grandchild's own flag on; it is inactive through its
    // ancestor. That kept flag is what lets it come back with the root below.
    EXPECT_FALSE(grandchild->Owner().ActiveInHierarchy());
    EXPECT_TRUE(grandchild->Owner().ActiveSelf());

    journal.lines.clear();
    root->Owner().SetActive(true);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));
}

TEST_F(Lifecycle, AChildSwitchedOffStaysOffWhenItsParentReturns) {
    Probe* root = MakeProbe("root");
    Probe* child = MakeProbe("child", &root->GetTransform());
    // This clears the child's own flag, which the root's switch does not touch. When the root
    // returns, the child is still off by itself and gets no OnEnable.
    child->Owner().SetActive(false);
    root->Owner().SetActive(false);
    journal.lines.clear();
    root->Owner().SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"root.OnEnable"}));
    EXPECT_FALSE(child->Owner().ActiveInHierarchy());
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstFrame) {
    Probe* p = MakeProbe("a");
    // Starts at -1 so that a start that never ran cannot pass for one that ran at frame count 0.
    int framesAtStart = -1;
    p->onStart = [&](Probe& self) { framesAtStart = self.frames; };
    StepFrames(3);
    EXPECT_EQ(journal.Count("a.OnStart"), 1);
    EXPECT_EQ(framesAtStart, 0);
    EXPECT_EQ(p->frames, 3);
}

TEST_F(Lifecycle, StartWaitsUntilTheObjectIsActive) {
    Probe* p = MakeProbe("a");
    // The start is still pending here, as no frame has run. The two frames below give neither a
    // start nor a frame, and the first frame after the switch gives both.
    p->Owner().SetActive(false);
    StepFrames(2);
    EXPECT_EQ(journal.Count("a.OnStart"), 0);
    p->Owner().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(journal.Count("a.OnStart"), 1);
    EXPECT_EQ(p->frames, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredHarmlessTwiceAndEmptiesRefs) {
    Probe* p = MakeProbe("a");
    Ref<Probe> ref(p);
    Ref<SceneObject> objectRef(&p->Owner());
    world().Destroy(&p->Owner());
    world().Destroy(&p->Owner());
    // Both destroys are only queued, so the object is still alive and its refs resolve. The frame
    // below then runs OnDisable and OnDestroy once each, although the destroy was asked for twice.
    EXPECT_TRUE(ref);
    EXPECT_EQ(journal.Count("a.OnDestroy"), 0);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(journal.Count("a.OnDisable"), 1);
    EXPECT_EQ(journal.Count("a.OnDestroy"), 1);
}

TEST_F(Lifecycle, ASlotReusedByANewObjectDoesNotReviveOldRefs) {
    Probe* p = MakeProbe("a");
    Ref<Probe> old(p);
    // Frees the object at once, so the next probe may take its place. A ref that remembered the
    // place alone would then resolve to b.
    world().DestroyNow(&p->Owner());
    Probe* q = MakeProbe("b");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<Probe>(q));
}

TEST_F(Lifecycle, AnObjectDestroyedInItsOnCreateNeverStarts) {
    SceneObject* o = world().CreateObject("doomed");
    // On an active object AddComponent would run OnCreate before the callback could be set. On an
    // inactive one OnCreate waits for SetActive(true), which leaves time to set the label and
    // onCreate.
    o->SetActive(false);
    Probe* p = o->AddComponent<Probe>();
    p->label = "doomed";
    // The destroy is only queued, yet it already counts: neither OnEnable nor OnStart follows,
    // although the object itself lives on until the next frame.
    p->onCreate = [](Probe& self) { self.GetWorld().Destroy(&self.Owner()); };
    o->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(journal.Count("doomed.OnCreate"), 1);
    EXPECT_EQ(journal.Count("doomed.OnEnable"), 0);
    EXPECT_EQ(journal.Count("doomed.OnStart"), 0);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFramesButKeepsItsObjectActive) {
    Probe* p = MakeProbe("a");
    StepFrames(1);
    p->SetEnabled(false);
    EXPECT_EQ(journal.Count("a.OnDisable"), 1);
    StepFrames(2);
    EXPECT_EQ(p->frames, 1);
    EXPECT_TRUE(p->Owner().ActiveInHierarchy());
}

// Frames of a, b and c in creation order while b is switched off and on in the ways a game does:
// between frames, by a component that runs before it in the same frame, and by its object.
TEST_F(Lifecycle, ComponentsSwitchedOffAndOnKeepTheirFramesAndTheirOrder) {
    enum class Toggle { BetweenFrames, OffAndOnInAnEarlierOnFrame, ObjectOffAndOnInAnEarlierOnFrame };
    for (Toggle toggle : {Toggle::BetweenFrames, Toggle::OffAndOnInAnEarlierOnFrame,
                          Toggle::ObjectOffAndOnInAnEarlierOnFrame}) {
        SCOPED_TRACE(static_cast<int>(toggle));
        std::vector<std::string> order;
        auto record = [&](Probe& p) { order.push_back(p.label); };
        Probe* a = MakeProbe("a");
        Probe* b = MakeProbe("b");
        Probe* c = MakeProbe("c");
        for (Probe* p : {a, b, c})
            p->onFrame = record;
        // A first frame gets the starts done, so that the frames compared below differ only by the
        // switching of b.
        StepFrames(1);
        order.clear();

        if (toggle == Toggle::BetweenFrames) {
            b->SetEnabled(false);
            StepFrames(1);
            EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
            b->SetEnabled(true);
        } else {
            bool object = toggle == Toggle::ObjectOffAndOnInAnEarlierOnFrame;
            a->onFrame = [&, object](Probe& p) {
                record(p);
                if (object) {
                    b->Owner().SetActive(false);
                    b->Owner().SetActive(true);
                } else {
                    b->SetEnabled(false);
                    b->SetEnabled(true);
                }
                p.onFrame = record;
            };
            StepFrames(1);
            // b is switched off and on by a, which runs before it, and still gets its one turn
            // between a and c. If enabling put b at the end of the list, the order would be a, c,
            // b; if b lost its turn, it would be a, c.
            EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
        }
        order.clear();
        StepFrames(2);
        EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
        // The callbacks write to this pass's order vector, so the probes must be gone before it
        // is. Probes left over would also run in the next pass.
        for (Probe* p : {a, b, c})
            world().DestroyNow(&p->Owner());
    }
}

TEST_F(Lifecycle, AFailureInAHookIsLoggedAndTheFrameGoesOn) {
    Probe* bad = MakeProbe("bad");
    Probe* good = MakeProbe("good");
    // Throws in every frame. The good probe was created later and so comes after it in the frame;
    // its two frames show that the failure stops neither the rest of the frame nor the next one.
    bad->onFrame = [](Probe&) { throw std::runtime_error("boom"); };
    StepFrames(2);
    EXPECT_EQ(good->frames, 2);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'bad'", LogLevel::Error));
}

// Writes to the same list as Late, so that one vector holds the order across both types. The
// static pointer must be set before the first frame, as the hooks use it unchecked.
class Early : public Component {
public:
    static std::vector<std::string>* order;

protected:
    void OnStart() override { order->push_back("early"); }
    void OnFrame() override { order->push_back("early.frame"); }
};
class Late : public Component {
protected:
    void OnStart() override { Early::order->push_back("late"); }
    void OnFrame() override { Early::order->push_back("late.frame"); }
};
std::vector<std::string>* Early::order = nullptr;

TEST_F(Lifecycle, ExecutionOrderPutsLowerOrdersFirst) {
    // The late component is created first, so creation order alone would put it in front. The
    // order of -100 reverses that, in the starts as well as in the frames, and both starts come
    // before either frame.
    Registry::Instance().Component<Early>("Early").Order(-100);
    Registry::Instance().Component<Late>("Late");
    std::vector<std::string> order;
    Early::order = &order;
    world().CreateObject("l")->AddComponent<Late>();
    world().CreateObject("e")->AddComponent<Early>();
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "early.frame", "late.frame"}));
}

TEST_F(Lifecycle, PauseAndResumeReachComponentsAndResumeNeedsAPause) {
    class Pauser : public Component {
    public:
        std::vector<bool> seen;

    protected:
        void OnAppPause(bool paused) override { seen.push_back(paused); }
    };
    auto* p = world().CreateObject("p")->AddComponent<Pauser>();
    // Resuming without an earlier pause is no change, so the component must not hear of it.
    world().SetAppPaused(false);
    EXPECT_TRUE(p->seen.empty());
    world().SetAppPaused(true);
    int before = Time::FrameCount();
    StepFrames(3); // no frames run in the background
    EXPECT_EQ(Time::FrameCount(), before);
    // A hundred seconds pass while paused. The first frame after the resume must not take them as
    // its length, or whatever moves by delta time would leap; hence the limit of 0.1 s at the end.
    clock().Advance(100.0);
    world().SetAppPaused(false);
    StepFrames(1);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
    EXPECT_LT(Time::UnscaledDeltaTime(), 0.1f);
}

TEST_F(Lifecycle, FindsObjectsByNamePathTagAndType) {
    Probe* root = MakeProbe("Root");
    Probe* child = MakeProbe("Child", &root->GetTransform());
    child->Owner().SetTag("Enemy");
    EXPECT_EQ(world().Find("Child"), &child->Owner());
    EXPECT_EQ(world().Find("Root/Child"), &child->Owner());
    EXPECT_EQ(world().FindWithTag("Enemy"), &child->Owner());
    EXPECT_EQ(world().FindObjectsOfType<Probe>().size(), 2u);
    // From here the child is found only by searches that ask for inactive objects too: Find by
    // name gives null, while the search by type with true still counts both probes.
    child->Owner().SetActive(false);
    EXPECT_EQ(world().Find("Child"), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Probe>(true).size(), 2u);
    // The search begins with the object itself, so the root gets its own probe and not the
    // child's.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), root);
}

TEST_F(Lifecycle, DestroyNowIsRefusedWhileTheObjectsOwnCodeRuns) {
    // From its own hook, from a hook below it, and from its own sequence: each would free code on the stack.
    Probe* root = MakeProbe("Root");
    Probe* child = MakeProbe("Child", &root->GetTransform());
    Ref<SceneObject> rootRef(&root->Owner());
    root->onFrame = [](Probe& self) { self.GetWorld().DestroyNow(&self.Owner()); };
    child->onFrame = [&](Probe& self) { self.GetWorld().DestroyNow(&root->Owner()); };
    StepFrames(1);
    EXPECT_TRUE(rootRef);
    // Each refusal logs one error naming Root, one for the root's own hook and one for the
    // child's. Two lines show that both requests were made and turned down.
    int refusals = 0;
    for (const LogLine& line : log.Lines())
        refusals += line.level == LogLevel::Error && line.text.starts_with("DestroyNow: 'Root' is running");
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(journal.Count("Root.OnDestroy"), 0);

    class SelfDestroyer : public Component {
    public:
        Sequence DestroyAfterAFrame() {
            co_await Wait::NextFrame();
            GetWorld().DestroyNow(this);
        }
    };
    // Stops the two probes from asking again, so the frame below holds the sequence's request
    // alone.
    root->onFrame = child->onFrame = nullptr;
    auto* destroyer = world().CreateObject("Destroyer")->AddComponent<SelfDestroyer>();
    Ref<Component> destroyerRef(destroyer);
    destroyer->StartSequence(destroyer->DestroyAfterAFrame());
    log.Clear();
    StepFrames(1);
    // The sequence was running inside the component it asked to free, so the component must still
    // be there after the frame.
    EXPECT_TRUE(destroyerRef);
    EXPECT_TRUE(log.Contains("DestroyNow: 'Destroyer' is running", LogLevel::Error));
}

TEST_F(Lifecycle, DestroyNowFromAHookFreesOtherObjectsAtOnce) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Ref<SceneObject> bRef(&b->Owner());
    bool goneInsideTheHook = false;
    a->onFrame = [&](Probe& self) {
        // The callback runs every frame, and b can be freed just once. The ref, unlike the plain
        // pointer b, tells when it is gone.
        if (!bRef) return;
        self.GetWorld().DestroyNow(bRef.Get());
        // Read inside the hook, since a look after the frame could not tell an immediate destroy
        // from a queued one.
        goneInsideTheHook = !bRef;
    };
    StepFrames(1);
    EXPECT_TRUE(goneInsideTheHook);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A world of its own, so the test sees the whole of its teardown.
TEST_F(Lifecycle, AWorldGoesRootByRootEachDisabledThenDestroyedAndFreedBeforeTheNext) {
    Ref<SceneObject> a, c;
    bool aGoneBeforeB = false;
    {
        World doomed(std::make_shared<ManualClock>());
        auto make = [&](const std::string& name, Transform* parent = nullptr) {
            Probe* p = doomed.CreateObject(name, parent)->AddComponent<Probe>();
            p->label = name;
            return p;
        };
        Probe* pa = make("A");
        a = &pa->Owner();
        make("A1", &pa->GetTransform());
        Probe* pb = make("B");
        c = &make("C")->Owner();
        // Another root freed from a hook of the teardown gets its calls once and is passed over.
        pb->onDisable = [&](Probe& self) {
            // Taken in B's first teardown hook. The ref to A is empty by then only if A was freed
            // before B was even disabled.
            aGoneBeforeB = !a;
            self.GetWorld().DestroyNow(c.Get());
        };
        // Drops the create and enable lines. The world ends at the next brace, so what follows in
        // the journal is teardown alone; the journal belongs to the fixture and outlives that
        // world.
        journal.lines.clear();
    }
    // Root A is disabled with its child before either is destroyed. C's three lines fall between
    // B's OnDisable and OnDestroy because B's hook frees it there, and they do not come again when
    // the teardown reaches C's turn.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy",
                                        "B.OnDisable", "C.OnDisable", "C.OnDestroy", "B.OnDestroy"}));
    EXPECT_TRUE(aGoneBeforeB);
    EXPECT_FALSE(c);
    // The second world is gone, and the current one must again be the fixture's, on which the
    // other tests rely.
    EXPECT_EQ(&World::Current(), &world());
}

// Adds a component of its own kind on a new object from every OnStart, without end.
class Breeder : public Component {
public:
    // Counts over all instances, as each one starts on an object of its own that the test has no
    // pointer to. It must be set to 0 before use, since it outlives a test.
    static int started;

protected:
    void OnStart() override {
        ++started;
        GetWorld().CreateObject("Breeder")->AddComponent<Breeder>();
    }
};
int Breeder::started = 0;

TEST_F(Lifecycle, StartsAddedWithoutEndAreCutOffWithAnErrorAndGoOnNextFrame) {
    Breeder::started = 0;
    world().CreateObject("Breeder")->AddComponent<Breeder>();
    StepFrames(1);
    // The test does not fix the limit itself. It needs more than one start, to show that added
    // components join the same frame, and an end to the frame at all.
    const int firstFrame = Breeder::started;
    EXPECT_GT(firstFrame, 1) << "components added during OnStart start in the same frame";
    EXPECT_TRUE(log.Contains("RunStarts: components still waiting to start", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Breeder on 'Breeder'", LogLevel::Error));
    StepFrames(1);
    // The component left waiting at the cut-off was kept, so the next frame takes the chain up
    // again and the count rises.
    EXPECT_GT(Breeder::started, firstFrame);
}

// Destroys a new object of its own kind from every OnDestroy, without end.
class Chain : public Component {
public:
    static int destroyed;

protected:
    void OnDestroy() override {
        ++destroyed;
        // The new object is queued while the queue is being worked off, so each destroy adds
        // exactly one more and the queue never runs empty by itself.
        GetWorld().Destroy(GetWorld().CreateObject("Chain")->AddComponent<Chain>());
    }
};
int Chain::destroyed = 0;

TEST_F(Lifecycle, DestroysQueuedWithoutEndAreCutOffWithAnErrorAndGoOnNextFrame) {
    Chain::destroyed = 0;
    world().Destroy(world().CreateObject("Chain")->AddComponent<Chain>());
    StepFrames(1);
    const int firstFrame = Chain::destroyed;
    // One destroy was asked for from outside; a higher count can come only from destroys queued by
    // OnDestroy and carried out in the same frame.
    EXPECT_GT(firstFrame, 1) << "destroys asked for by OnDestroy run in the same frame";
    EXPECT_TRUE(log.Contains("FlushDestroys: destroys still queued", LogLevel::Error));
    StepFrames(1);
    EXPECT_GT(Chain::destroyed, firstFrame);
}

// Records its hooks with the frame they ran in.
class Recorder : public Component {
public:
    std::vector<std::string> calls;

protected:
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("PhysicsStep"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("LateFrame"); }

private:
    // Writes the hook and the running frame number, as in "Start@12". The number goes on from
    // earlier cases, so the tests subtract the count they read before stepping.
    void Note(const char* hook) {
        calls.push_back(std::string(hook) + "@" + std::to_string(Time::FrameCount()));
    }
};

// Enables its target once, from the hook it is told to.
class Enabler : public Component {
public:
    enum class From { PhysicsStep, Frame, Sequence };
    From from = From::PhysicsStep;
    Ref<Component> target;

protected:
    void OnStart() override {
        // The sequence begins in the first frame's starts and waits one frame, so it enables the
        // target in the second frame.
        if (from == From::Sequence) StartSequence(EnableNextFrame());
    }
    void OnPhysicsStep() override {
        if (from == From::PhysicsStep) EnableTarget();
    }
    void OnFrame() override {
        if (from == From::Frame) EnableTarget();
    }

private:
    Sequence EnableNextFrame() {
        co_await Wait::NextFrame();
        EnableTarget();
    }
    void EnableTarget() {
        if (Component* t = target.Get()) t->SetEnabled(true);
        // Emptying the ref makes this work once. OnPhysicsStep and OnFrame come back every frame
        // and would otherwise switch the target on again and again.
        target.Reset();
    }
};

TEST_F(Lifecycle, AComponentEnabledDuringAFrameStartsBeforeItsFirstFrameHooksOfThatFrame) {
    struct Case {
        Enabler::From from;
        std::vector<std::string> calls; // of the enabled component, after two frames
    };
    // Each case lacks the hooks whose turn had passed. Enabled in a physics step, the target
    // misses that step but gets Frame@1. Enabled in OnFrame, it misses Frame@1 but gets
    // LateFrame@1. The sequence resumes in frame 2 after the OnFrame calls, so LateFrame@2 alone
    // follows the start.
    const Case cases[] = {
        {Enabler::From::PhysicsStep,
         {"Start@1", "Frame@1", "LateFrame@1", "PhysicsStep@2", "Frame@2", "LateFrame@2"}},
        {Enabler::From::Frame, {"Start@1", "LateFrame@1", "PhysicsStep@2", "Frame@2", "LateFrame@2"}},
        {Enabler::From::Sequence, {"Start@2", "LateFrame@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        SceneObject* o = world().CreateObject("o");
        auto* enabler = o->AddComponent<Enabler>();
        auto* target = o->AddComponent<Recorder>();
        // Switched off before the first frame, so that its start is still due when the enabler
        // turns it on.
        target->SetEnabled(false);
        enabler->from = c.from;
        enabler->target = target;
        const int start = Time::FrameCount();
        StepFrames(2, Time::PhysicsStep()); // one physics step a frame
        for (std::string& call : target->calls) {
            size_t at = call.find('@');
            // Makes the frame number relative to this case: with start at 2, "Start@3" becomes
            // "Start@1". Without this, the second and third cases could not match the table.
            call = call.substr(0, at + 1) + std::to_string(std::stoi(call.substr(at + 1)) - start);
        }
        EXPECT_EQ(target->calls, c.calls);
        world().DestroyNow(o);
    }
}

TEST_F(Lifecycle, AComponentAddedDuringAnOnStartStartsInTheSameStartPhase) {
    // Only a component started before the physics steps gets a physics step in its first frame.
    class Adder : public Component {
    public:
        Recorder* added = nullptr;

    protected:
        void OnStart() override { added = Owner().AddComponent<Recorder>(); }
    };
    auto* adder = world().CreateObject("a")->AddComponent<Adder>();
    // A frame as long as one physics step, so that the first frame is certain to run a step. At
    // the default length it would run none, and the check could not tell an early start from a
    // late one.
    StepFrames(1, Time::PhysicsStep());
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->calls,
              (std::vector<std::string>{"Start@1", "PhysicsStep@1", "Frame@1", "LateFrame@1"}));
}

TEST_F(Lifecycle, ADelayedCallAskedForInOnFrameWithNoDelayRunsInTheNextFrame) {
    Probe* p = MakeProbe("a");
    p->onFrame = [](Probe& self) {
        // Probe counts the frame before it calls onFrame, so 1 means the first frame. The call is
        // looked up by name, which works because the fixture registered Ping. The third frame
        // below shows that it does not repeat.
        if (self.frames == 1) self.Invoke("Ping", 0.0f);
    };
    StepFrames(1);
    EXPECT_EQ(p->calls, 0);
    StepFrames(1);
    EXPECT_EQ(p->calls, 1);
    StepFrames(1);
    EXPECT_EQ(p->calls, 1);
}

TEST_F(Lifecycle, RestartingThePhysicsStepsDropsTheTimeCarriedOverShortOfAStep) {
    // Frames of 1/60 s against 0.02 s steps: after two frames a third of a frame is carried over,
    // enough for a step in the third frame unless it is dropped.
    struct Case {
        bool restart;
        std::vector<std::string> steps; // frames (from 1) that ran a physics step
    };
    // Carried time, in seconds: frame 1 leaves 0.0167 and runs no step; frame 2 reaches 0.0333,
    // runs one and leaves 0.0133. Kept, that makes 0.03 in frame 3, enough for a step. Dropped,
    // frame 3 has 0.0167 again and runs none, and frame 4 reaches 0.0333.
    const Case cases[] = {
        {false, {"PhysicsStep@2", "PhysicsStep@3", "PhysicsStep@4", "PhysicsStep@5"}},
        {true, {"PhysicsStep@2", "PhysicsStep@4", "PhysicsStep@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restart);
        // Both cases must begin with no carried time, or what the first one left over would shift
        // the steps of the second.
        world().RestartPhysicsSteps();
        auto* recorder = world().CreateObject("r")->AddComponent<Recorder>();
        const int start = Time::FrameCount();
        StepFrames(2);
        if (c.restart) world().RestartPhysicsSteps();
        StepFrames(3);
        std::vector<std::string> steps;
        // Keeps the physics steps and leaves out starts and frames. The prefix "PhysicsStep@" is
        // 12 characters long, so substr(12) is the frame number, made relative to the case.
        for (const std::string& call : recorder->calls)
            if (call.rfind("PhysicsStep@", 0) == 0)
                steps.push_back("PhysicsStep@" + std::to_string(std::stoi(call.substr(12)) - start));
        EXPECT_EQ(steps, c.steps);
        world().DestroyNow(&recorder->Owner());
    }
}

} // namespace
