/*
 * Drives animators through whole frames and checks state changes, normalised time, events, fades,
 * parameters and the errors logged for bad data. Each test writes a controller to disk as JSON and
 * loads it as an asset through a template, so parsing is covered too. The controller's events call
 * methods on EventProbe, which notes each call with the animator's time in a journal owned by the
 * fixture. Times and frame lengths are binary fractions, so it is known exactly which frame
 * reaches an event. Normalised time counts loops and keeps growing instead of wrapping at 1.
 */
#include "support/TestWorld.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Receives animation events and notes each with the animator's normalised time at that moment.
class EventProbe : public Component {
public:
    // The probe is created by the template, so tests reach its output through this static. It is
    // written through without a check and must be set before an event can fire; SetUp and TearDown
    // see to that.
    static std::vector<std::string>* journal;
    // Read only by EnableOther. A test must set it before playing Base|Wake.
    static Animator* toEnable;

    void Step(int n) { Note("Step " + std::to_string(n)); }
    void Hit() { Note("Hit"); }
    // Changes the state from inside the animator's own event dispatch, the case Base|Turn exists
    // for.
    void PlayIdle() {
        Note("PlayIdle");
        GetComponent<Animator>()->Play("Base|Idle");
    }
    void EnableOther() {
        Note("EnableOther");
        toEnable->SetEnabled(true);
    }

    // Events find their receiver by these names. "Nobody" is deliberately not among them, so
    // Base|Ghost has an event without a receiver.
    static void Register() {
        Registry::Instance()
            .Component<EventProbe>("EventProbe")
            .Method("Step", &EventProbe::Step)
            .Method("Hit", &EventProbe::Hit)
            .Method("PlayIdle", &EventProbe::PlayIdle)
            .Method("EnableOther", &EventProbe::EnableOther);
    }

private:
    void Note(const std::string& what) {
        char at[32];
        // The time read here is the event's own, not the end of the frame, so even an event
        // crossed in a long frame is noted at its exact place.
        std::snprintf(at, sizeof at, " @%.4f", GetComponent<Animator>()->GetNormalizedTime());
        journal->push_back(what + at);
    }
};
std::vector<std::string>* EventProbe::journal = nullptr;
Animator* EventProbe::toEnable = nullptr;

// The time is in seconds, not normalised: in a state 0.125 s long, 0.03125 is a quarter of the
// way. A null argument is left out of the JSON altogether.
Json Event(float time, const char* method, Json argument = nullptr) {
    Json e = {{"time", time}, {"method", method}};
    if (!argument.is_null()) e["argument"] = argument;
    return e;
}

Json TestController() {
    // One rotation per degree, so an entry's index equals its angle and a sampling error of one
    // entry shows up as one degree.
    Json aim = Json::array();
    for (int degree = 0; degree < 360; ++degree)
        aim.push_back({0, 0, degree});
    // A state without a layer goes to layer 0, so only Upper|Wave is on layer 1. The first
    // transition has no "from" and can start from any state on its trigger; the second waits for
    // Attack to reach its exit time of 1, the end of the clip.
    return {
        {"name", "Test"},
        {"defaultState", "Base|Idle"},
        {"states",
         {{{"name", "Base|Idle"}, {"length", 1}, {"loop", true}, {"events", {Event(0.5f, "Step", 1)}}},
          {{"name", "Base|Run"}, {"length", 2}, {"loop", true}, {"speed", 0.5}},
          {{"name", "Base|Attack"}, {"length", 1}},
          {{"name", "Base|Die"},
           {"length", 1},
           // Authored out of order on purpose.
           {"events", {Event(0.75f, "Hit"), Event(0.25f, "Step", 2), Event(0.5f, "Step", 3)}}},
          {{"name", "Base|Spin"},
           {"length", 0.125},
           {"loop", true},
           {"events", {Event(0.09375f, "Step", 8), Event(0.03125f, "Step", 7)}}},
          {{"name", "Base|Aim"}, {"length", 1}, {"pose", {{"bones", {{"Arm", aim}}}}}},
          {{"name", "Base|Turn"}, {"length", 1}, {"events", {Event(0.5f, "PlayIdle"), Event(0.625f, "Hit")}}},
          {{"name", "Base|Ghost"}, {"length", 1}, {"events", {Event(0.25f, "Nobody")}}},
          {{"name", "Base|Wake"}, {"length", 1}, {"events", {Event(0.5f, "EnableOther")}}},
          {{"name", "Upper|Wave"}, {"layer", 1}, {"length", 1}, {"loop", true}}}},
        {"transitions",
         {{{"to", "Base|Attack"}, {"trigger", "Attack"}, {"duration", 0.125}},
          {{"from", "Base|Attack"}, {"to", "Base|Idle"}, {"exitTime", 1}, {"duration", 0.25}}}}};
}

// Gives each test one animator, playing the controller above, next to an EventProbe on the same
// object.
class AnimatorTest : public TestWorld {
protected:
    static constexpr float Dt = 1.0f / 64.0f; // exact in binary, so crossings land on known frames

    void SetUp() override {
        TestWorld::SetUp();
        // The template names its component types as strings, so the probe has to be registered
        // before Instantiate.
        EventProbe::Register();
        EventProbe::journal = &events;
        WriteDataFile("assets/Animators/Test.json", TestController().dump());
        // With this root, the asset name "Animators/Test" leads to the file just written, which
        // must exist before Instantiate loads it.
        Resources::SetRoot(dataDir + "/assets");
        Template tpl("animator template",
                     {{"name", "Hero"},
                      {"components",
                       {{{"type", "Animator"}, {"controller", {{"$asset", "Animators/Test"}}}},
                        {{"type", "EventProbe"}}}}});
        animator = world().Instantiate(tpl)->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->Controller());
    }
    void TearDown() override {
        // The world goes down first, while the journal is still valid. Then the static is cleared,
        // because the vector it points to dies with this fixture.
        TestWorld::TearDown();
        EventProbe::journal = nullptr;
    }
    void Frames(int n) { StepFrames(n, Dt); }

    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfEachLayer) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Idle");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Upper|Wave");
    // Without a layer the query looks at all of them; with layer 0 given, a state that plays on
    // layer 1 does not count.
    EXPECT_TRUE(animator->IsInState("Upper|Wave"));
    EXPECT_FALSE(animator->IsInState("Upper|Wave", 0));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_TRUE(animator->HasState("Base|Run"));
    EXPECT_FALSE(animator->HasState("Base|Run", 1));
    EXPECT_FALSE(animator->HasState("Base|Nope"));
}

TEST_F(AnimatorTest, NormalisedTimeFollowsDeltaTimesBothSpeedsOverLength) {
    struct Case {
        const char* state;
        float animatorSpeed;
        int frames;
        float expected;
    };
    // Run is 2 s long at state speed 0.5: a quarter of a loop per second at animator speed 1.
    for (const Case& c :
         {Case{"Base|Idle", 1, 16, 0.25f}, Case{"Base|Idle", 2, 16, 0.5f}, Case{"Base|Run", 1, 64, 0.25f},
          Case{"Base|Run", 4, 96, 1.5f}, Case{"Base|Die", 1, 128, 2.0f}}) {
        SCOPED_TRACE(c.state);
        animator->speed = c.animatorSpeed;
        // Play restarts a state that is already running. Without that the second Idle case would
        // begin at 0.25 instead of 0.
        animator->Play(c.state);
        for (int i = 1; i <= c.frames; ++i) {
            Frames(1);
            // Checked each frame, so the time has to grow evenly. Run at speed 4 for 96 frames:
            // 1.5 s x 4 x 0.5 / 2 s = 1.5. Die does not loop, yet its time still passes 1.
            ASSERT_FLOAT_EQ(animator->GetNormalizedTime(), c.expected * i / c.frames) << "frame " << i;
        }
    }
}

TEST_F(AnimatorTest, SpeedZeroHoldsTheFrameOfAPoseTable) {
    // Starting at 0.25 selects entry 0.25 x 360 = 90, and speed 0 keeps it there for any number of
    // frames.
    animator->Play("Base|Aim", 0, 90.0f / 360.0f);
    animator->speed = 0.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.25f);
    Quat arm;
    ASSERT_TRUE(animator->SampleBoneRotation("Arm", arm));
    EXPECT_EQ(arm, Quat::Euler(0, 0, 90));
    // Every whole degree picks its own entry.
    for (int degree : {0, 1, 45, 179, 359}) {
        // degree / 360 is rounded as a float, so multiplying back by 360 may land just under the
        // whole number. Plain truncation could then pick the entry before it.
        animator->Play("Base|Aim", 0, degree / 360.0f);
        ASSERT_TRUE(animator->SampleBoneRotation("Arm", arm));
        EXPECT_EQ(arm, Quat::Euler(0, 0, static_cast<float>(degree))) << degree;
    }
    EXPECT_FALSE(animator->SampleBoneRotation("Leg", arm));
    EXPECT_EQ(animator->GetCurrentPose()->bones.at("Arm").size(), 360u);
}

TEST_F(AnimatorTest, EventsFireInTheFrameThatCrossesThemAndAgainEachLoop) {
    // 31 / 64 is 0.484, just short of the event. Frame 32 ends exactly on 0.5 and fires it, so a
    // frame includes its end.
    Frames(31);
    EXPECT_TRUE(events.empty());
    Frames(1); // exactly 0.5
    EXPECT_EQ(events, std::vector<std::string>{"Step 1 @0.5000"});
    // This frame starts at 0.5, and a start that the previous frame already reached must not fire
    // again.
    Frames(1);
    EXPECT_EQ(events.size(), 1u) << "once per crossing";
    // 32 + 1 + 127 = 160 frames, or 2.5 s, so the last frame again ends exactly on an event.
    Frames(64 * 2 - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Step 1 @0.5000", "Step 1 @1.5000", "Step 1 @2.5000"}));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 2.5f) << "the time is not wrapped";
}

TEST_F(AnimatorTest, ALongFrameFiresEveryLoopInTimeOrder) {
    animator->Play("Base|Spin"); // 0.125 s loop, events at 0.25 and 0.75 of it
    StepFrames(1, 0.3125f);      // 2.5 loops in one frame
    // Spin's events are authored late one first, so this order needs both sorting within a loop
    // and walking the loops one after another.
    EXPECT_EQ(events, (std::vector<std::string>{"Step 7 @0.2500", "Step 8 @0.7500", "Step 7 @1.2500",
                                                "Step 8 @1.7500", "Step 7 @2.2500"}));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 2.5f);
}

TEST_F(AnimatorTest, ANonLoopingStateFiresItsEventsOnceAndHoldsItsEnd) {
    animator->Play("Base|Die");
    // Three times the clip's length: the time runs on to 3, but the events past the first run stay
    // silent.
    Frames(64 * 3);
    EXPECT_EQ(events, (std::vector<std::string>{"Step 2 @0.2500", "Step 3 @0.5000", "Hit @0.7500"}));
    EXPECT_TRUE(animator->IsInState("Base|Die"));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 3.0f);
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeSkipsTheEarlierEventsButFiresOneRightThere) {
    animator->Play("Base|Die", 0, 0.5f);
    Frames(1);
    // The first frame after Play includes its start, so the event at 0.5 fires, while the one at
    // 0.25 lies before the start and is skipped.
    EXPECT_EQ(events, std::vector<std::string>{"Step 3 @0.5000"});
    Frames(64);
    EXPECT_EQ(events, (std::vector<std::string>{"Step 3 @0.5000", "Hit @0.7500"}));

    // Playing a state again restarts it; so does its start time's event.
    events.clear();
    animator->Play("Base|Idle", 0, 0.5f);
    // Two calls before a frame still give one event: the second Play replaces the first start
    // instead of adding to it.
    animator->Play("Base|Idle", 0, 0.5f);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"Step 1 @0.5000"});
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
    animator->Play("Base|Turn");
    StepFrames(1, 0.3125f);
    StepFrames(1, 0.3125f); // crosses 0.5 (PlayIdle) and would cross 0.625 (Hit)
    // The second frame ends at 2 x 0.3125 = 0.625, right on Hit. Only the state change at 0.5
    // keeps Hit out of the journal.
    EXPECT_EQ(events, std::vector<std::string>{"PlayIdle @0.5000"});
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Idle");
    // The 0.125 s left of the frame after the event is not carried over into Idle.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f) << "the played state starts next frame";
}

TEST_F(AnimatorTest, DisablingKeepsTheStateAndTimeUntilEnabledAgain) {
    animator->Play("Base|Run");
    Frames(32);
    float before = animator->GetNormalizedTime();
    animator->SetEnabled(false);
    Frames(50);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Run");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), before);
    animator->SetEnabled(true);
    Frames(32);
    // 32 frames of Run are 0.5 s x 0.25 = 0.125, so the total is 0.25. The 50 disabled frames add
    // nothing, and enabling does not return to the default state.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 2 * before);

    animator->Owner().SetActive(false);
    Frames(50);
    animator->Owner().SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Run");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 2 * before);
    // After two rounds of leaving and returning, the system must hold the animator once, not once
    // per round.
    EXPECT_EQ(world().GetSystem<AnimationSystem>().Count(), 1);
}

TEST_F(AnimatorTest, AnAnimatorEnabledByAnEventMovesFromTheNextFrameOn) {
    Template tpl("other animator",
                 {{"name", "Other"},
                  {"components", {{{"type", "Animator"}, {"controller", {{"$asset", "Animators/Test"}}}}}}});
    Animator* other = world().Instantiate(tpl)->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    other->Play("Base|Run");
    // Disabled with Run already chosen, so the time it shows later can come only from frames after
    // it was enabled.
    other->SetEnabled(false);
    EventProbe::toEnable = other;
    animator->Play("Base|Wake");
    Frames(31);
    // A long frame makes an early start easy to see: had the other animator joined this frame, it
    // would be at 0.0625 instead of 0.
    StepFrames(1, 0.25f); // crosses the event at 0.5
    EXPECT_EQ(events, std::vector<std::string>{"EnableOther @0.5000"});
    EXPECT_FLOAT_EQ(other->GetNormalizedTime(), 0.0f);
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(other->GetNormalizedTime(), 0.0625f); // Run: 2 s long at speed 0.5
    EXPECT_EQ(world().GetSystem<AnimationSystem>().Count(), 2);
    // The other animator belongs to this test's world, so the static must not keep pointing at it.
    EventProbe::toEnable = nullptr;
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndFadesTheOldStateOut) {
    animator->Play("Base|Run", 0, 0.25f);
    // The fade length is a fraction of the old state's length, 0.125 x 2 s = 0.25 s or 16 frames.
    // Run's state speed of 0.5 does not stretch it.
    animator->CrossFade("Base|Idle", 0.125f, 0, 0.5f); // an eighth of Run's 2 s: 0.25 s
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Idle");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);
    EXPECT_TRUE(animator->IsInTransition());
    // The new state is current from the call on, and the old one is kept as previous only until
    // the fade ends.
    EXPECT_EQ(animator->GetPreviousStateName(), "Base|Run");
    EXPECT_FLOAT_EQ(animator->GetTransitionWeight(), 0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(animator->GetTransitionWeight(), 0.5f);
    Frames(8);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->GetTransitionWeight(), 1.0f);
    EXPECT_EQ(animator->GetPreviousStateName(), "");

    // Here both the fade and the start offset are in seconds: 1 s / 2 s gives the start of 0.5,
    // and 16 frames are half of the 0.5 s fade. Layer -1 names no particular layer, and the state
    // is found on layer 0.
    animator->CrossFadeInFixedTime("Base|Run", 0.5f, -1, 1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Run");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f) << "1 s into a 2 s clip";
    Frames(16);
    EXPECT_FLOAT_EQ(animator->GetTransitionWeight(), 0.5f);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedWithTheControllerAndChangeNothing) {
    animator->Play("Base|Run");
    animator->Play("Base|Fly");
    EXPECT_TRUE(log.Contains("controller 'Test' has no state 'Base|Fly'", LogLevel::Error));
    // Idle exists, but on layer 0. A named layer is searched alone, with no fallback to the
    // others.
    animator->CrossFade("Base|Idle", 0.1f, 1);
    EXPECT_TRUE(log.Contains("has no state 'Base|Idle' in layer 1", LogLevel::Error));
    animator->Play("Base|Idle", 5);
    EXPECT_TRUE(log.Contains("has no layer 5", LogLevel::Error));
    // Run, not the default Idle, is still current, so none of the three failed calls reset the
    // layer.
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Run");
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLogged) {
    animator->Play("Base|Ghost");
    // The event sits at 0.25 s, which is frame 16, so 20 frames are enough to cross it.
    Frames(20);
    EXPECT_TRUE(log.Contains("event 'Nobody' of state 'Base|Ghost' in " + Resources::Root() +
                                 "/Animators/Test.json has no receiver",
                             LogLevel::Error));
}

TEST_F(AnimatorTest, ATriggerCrossFadesAndTheClipsEndReturnsToIdle) {
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->Parameters().IsTriggerSet("Attack"));
    // SetTrigger only raises the flag; the transition is taken, and the flag lowered, when a frame
    // runs.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Attack");
    EXPECT_FALSE(animator->Parameters().IsTriggerSet("Attack")) << "used up by the transition";
    Frames(64);
    EXPECT_EQ(animator->GetCurrentStateName(), "Base|Idle");
    // The fade back to Idle lasts 0.25 s and has only just begun, so Attack is still the previous
    // state.
    EXPECT_EQ(animator->GetPreviousStateName(), "Base|Attack");

    animator->SetBool("grounded", true);
    animator->SetFloat("aim", 0.5f);
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("aim"), 0.5f);
    // Reading a parameter that was never set gives 0.
    EXPECT_EQ(animator->GetInteger("missing"), 0);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunThroughAPausedTimeScale) {
    world().SetTimeScale(0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The time scale is still 0. The same 16 frames now count in full: 16 / 64 = 0.25.
    Frames(16);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, BadControllerDataIsLoggedWithTheFileAndLeftOut) {
    // Each entry breaks one or more rules: a length of 0, an event beyond the clip, a repeated
    // name, no name, a transition with nothing to start it and one to an unknown state.
    WriteDataFile("assets/Animators/Bad.json",
                  Json({{"defaultState", "Missing"},
                        {"states",
                         {{{"name", "A"}, {"length", 0}, {"events", {Event(3, "Late")}}},
                          {{"name", "A"}},
                          {{"length", 1}}}},
                        {"transitions", {{{"to", "A"}}, {{"to", "Nowhere"}, {"trigger", "x"}}}}})
                      .dump());
    auto bad = Resources::Load<AnimatorController>("Animators/Bad");
    // Bad parts are dropped or replaced one at a time, so the load itself still succeeds with what
    // is left.
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->states.size(), 1u);
    // The length of 0 falls back to 1, so the event at 3 s is still outside and is dropped.
    EXPECT_FLOAT_EQ(bad->states[0].length, 1.0f);
    EXPECT_TRUE(bad->states[0].events.empty());
    EXPECT_TRUE(bad->transitions.empty());
    for (const char* message :
         {"state 'A': length 0 must be above 0", "state 'A': event 'Late' at 3 s is outside",
          "state 'A': a second state of that name", "a state has no name", "default state 'Missing'",
          "transition '' -> 'A': needs a trigger or an exit time",
          "transition '' -> 'Nowhere': no state 'Nowhere'"})
        EXPECT_TRUE(log.Contains(std::string("assets/Animators/Bad.json: ") + message, LogLevel::Error))
            << message;
    // A missing file gives an empty result and an error with the full path, not a controller
    // without states.
    EXPECT_FALSE(Resources::Load<AnimatorController>("Animators/Absent"));
    EXPECT_TRUE(log.Contains("no animator controller at " + Resources::Root() + "/Animators/Absent.json",
                             LogLevel::Error));
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerSaysSo) {
    Animator* bare = world().CreateObject("Bare")->AddComponent<Animator>();
    bare->Play("Base|Idle");
    EXPECT_TRUE(log.Contains("Animator on 'Bare': Play without a controller", LogLevel::Error));
    Frames(2);
    // Frames must also pass without a controller: the state name stays empty and the time stays 0.
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_FLOAT_EQ(bare->GetNormalizedTime(), 0.0f);
}

} // namespace
