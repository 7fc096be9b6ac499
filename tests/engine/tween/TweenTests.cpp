/*
 * Checks single tweens from creation to their end: values per frame, delays, loops, time scale,
 * relative and reversed ends, callbacks, and the control calls on a handle. Tests run directly on
 * the shared fixture: they create a tween through `tweens`, chain settings on the returned handle,
 * step frames and compare the box's transform or the order of entries in `calls`. Settings are
 * chained before the first frame, since that frame already plays the tween. Most expected values
 * are the start plus the eased fraction of the distance.
 */
#include "engine/core/World.h"
#include "engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

TEST_F(TweenFixture, MoveFollowsItsEaseFrameByFrameAndLandsExactly) {
    Tween linear = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (float x : expected) {
        EXPECT_TRUE(linear.IsActive());
        Frame();
        EXPECT_FLOAT_EQ(X(), x);
    }
    // The tween ends within the frame that lands on the end value, with no extra frame to retire
    // it.
    EXPECT_FALSE(linear.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    tweens->Move(box->transform, {10, 0, 0}, 1.0f);
    Frames(2);
    // Halfway in time, OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way; a linear default would show
    // 5.
    EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(TweenFixture, OvershootingEasesPassTheEndValue) {
    float highest = 0.0f;
    tweens->Float(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { highest = std::max(highest, v); })
        .SetEase(Ease::OutBack);
    StepFrames(20, 0.05f);
    // OutBack peaks near 1.1, so this fails if the eased fraction is clamped to 1 before it
    // reaches the setter.
    EXPECT_GT(highest, 1.05f);
}

TEST_F(TweenFixture, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    Tween t = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.OnStart([&] { calls.push_back("start"); });
    Frame();
    EXPECT_TRUE(calls.empty());
    // Moved during the delay: the tween starts from here.
    box->transform.SetPosition({2, 0, 0});
    Frame();
    EXPECT_THAT(calls, ElementsAre("start"));
    // Half a second is exactly the delay, so the tween starts with no time played and shows its
    // start value, 2.
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Frame();
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4. Had the start been read at creation,
    // this would be 2.5.
    EXPECT_FLOAT_EQ(X(), 4.0f);
    // Time past the delay carries into the tween.
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 8.0f);
    // Elapsed includes the delay: 0.5 waiting plus 0.75 playing.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
}

// One row of the loop table. A negative loop count means endless, and for finite counts `xs` must
// cover the whole run, because the test expects the tween to be finished after the last entry.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> xs; // after each quarter second
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesFrameByFrame) {
    const LoopCase& c = GetParam();
    int completes = 0;
    Tween t = tweens->Move(box->transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    t.OnComplete([&] { ++completes; });
    for (size_t i = 0; i < c.xs.size(); ++i) {
        Frame();
        EXPECT_FLOAT_EQ(X(), c.xs[i]) << "frame " << i + 1;
    }
    // Endless loops stay active and never complete; finite ones complete once for the whole run,
    // not once per cycle.
    EXPECT_EQ(t.IsActive(), c.loops < 0);
    EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
}

// The fourth frame falls exactly on a cycle boundary. Restart shows the next cycle's start there,
// 0 and not 4, and shows 4 only when the last cycle ends. Yoyo ends at 0 after an even count and
// at 4 after an odd one, while Incremental adds 4 per cycle and so reaches 12.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, 2, {1, 2, 3, 0, 1, 2, 3, 4}},
        LoopCase{"Yoyo", LoopType::Yoyo, 2, {1, 2, 3, 4, 3, 2, 1, 0}},
        LoopCase{"YoyoOdd", LoopType::Yoyo, 3, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
        LoopCase{"Incremental", LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        LoopCase{"Forever", LoopType::Yoyo, -1, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, YoyoPlaysTheEaseBackwards) {
    tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // Four frames out and one back. Running the ease afresh on the way back would give 10 * (1 -
    // 0.0625) = 9.375 instead of 5.625.
    Frames(5);
    // A quarter into the way back is where the way out was at three quarters.
    EXPECT_FLOAT_EQ(X(), 10.0f * 0.75f * 0.75f);
}

TEST_F(TweenFixture, EndlessLoopsRunUntilKilled) {
    Tween t = tweens->LocalMove(box->transform, {1, 0, 0}, 0.5f).SetLoops(-1);
    t.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    // An endless tween has no total length and reports -1, so callers must not use the result as a
    // time without checking it.
    EXPECT_EQ(t.Duration(), -1.0f);
    StepSeconds(30.0f, 0.25f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Thirty seconds is sixty cycles, and none of them counts as completion.
    EXPECT_THAT(calls, ElementsAre("kill"));
}

// Slow motion at a tenth stretches scaled tweens; unscaled ones keep real time.
TEST_F(TweenFixture, UnscaledIgnoresTheTimeScale) {
    SceneObject* other = world().CreateObject("Other");
    Tween scaled = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween unscaled = tweens->Move(other->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    world().SetTimeScale(0.1f);
    Frames(2);
    // Half a real second at a tenth is 0.05 scaled seconds, so x is 0.5. The comparison has a
    // tolerance because 0.1 is not exact in binary.
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other->transform.Position().x, 5.0f);

    world().SetTimeScale(0.0f);
    // One more real second takes the unscaled tween past its end while the scaled one gains
    // nothing.
    StepFrames(4, 0.25f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(other->transform.Position().x, 10.0f);

    world().SetTimeScale(1.0f);
    Frame(0.25f);
    // The scaled tween picks up where it stood: 0.05 + 0.25 = 0.3 of the way.
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
}

TEST_F(TweenFixture, TimeScaleZeroStillShowsANewTweenAtItsStart) {
    world().SetTimeScale(0.0f);
    bool started = false;
    tweens->Move(box->transform, {10, 0, 0}, 1.0f).OnStart([&] { started = true; });
    StepFrames(3, 0.25f);
    // A frame with zero scaled time still starts a tween that has no delay, so its start callback
    // does not wait for the clock to move again.
    EXPECT_TRUE(started);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
    box->transform.SetPosition({1, 1, 0});
    tweens->Move(box->transform, {2, 0, 0}, 0.5f).SetRelative();
    Frames(2);
    // The offset is added to the position at the start: (1, 1, 0) + (2, 0, 0).
    EXPECT_EQ(box->transform.Position(), Vec3(3, 1, 0));
}

TEST_F(TweenFixture, FromShowsTheFromValueAtOnceAndEndsAtTheCurrentValue) {
    box->transform.SetLocalScale({2, 2, 2});
    Tween t = tweens->Scale(box->transform, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).From();
    // Checked before any frame: From writes its value at once, even with a delay still to run.
    // Otherwise the box would show at full size until the delay ended.
    EXPECT_EQ(box->transform.LocalScale(), Vec3(0, 0, 0));
    Frames(3);
    // Of the 0.75 seconds played, 0.5 were delay, so the scale is a quarter of the way from 0 to
    // 2.
    EXPECT_FLOAT_EQ(box->transform.LocalScale().x, 0.5f);
    Frames(3);
    EXPECT_EQ(box->transform.LocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(t.IsActive());

    box->transform.SetPosition({5, 0, 0});
    // With true, the given value is an offset from the current one: it starts at 5 - 5 = 0 and
    // ends at 5.
    tweens->Move(box->transform, {-5, 0, 0}, 0.5f).From(true);
    EXPECT_EQ(X(), 0.0f);
    Frames(2);
    EXPECT_EQ(X(), 5.0f);
}

TEST_F(TweenFixture, CallbacksRunInOrder) {
    Tween t = tweens->Move(box->transform, {1, 0, 0}, 0.5f).SetDelay(0.25f);
    t.OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Frames(5);
    // Updates come at 0, 0.25 and 0.5 seconds into the tween, the first in the same frame as the
    // start. The two frames left over add nothing.
    EXPECT_THAT(calls, ElementsAre("start", "update", "update", "update", "complete", "kill"));
}

TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Tween stopped = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    stopped.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    Frame();
    stopped.Kill();
    Frame();
    EXPECT_FLOAT_EQ(X(), 2.5f);
    EXPECT_THAT(calls, ElementsAre("kill"));
    stopped.Kill(true); // already gone: nothing more
    EXPECT_THAT(calls, ElementsAre("kill"));

    calls.clear();
    Tween finished = tweens->LocalMove(box->transform, {0, 4, 0}, 1.0f).SetDelay(3.0f);
    finished.OnStart([&] { calls.push_back("start"); }).OnComplete([&] { calls.push_back("complete"); });
    finished.OnKill([&] { calls.push_back("kill"); });
    Frame();
    // Still inside the three second delay. Completing must run the start callback first, so code
    // that pairs start with complete sees both.
    finished.Complete();
    EXPECT_EQ(box->transform.LocalPosition(), Vec3(0, 4, 0));
    EXPECT_THAT(calls, ElementsAre("start", "complete", "kill"));
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenFixture, CompletingAnEndlessLoopEndsItsCurrentCycle) {
    Tween t =
        tweens->Move(box->transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(5);
    t.Complete();
    // At 1.25 seconds the second cycle is on its way back, and that cycle ends at 0. The third
    // cycle never begins.
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    Tween t = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frame();
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A full second passes while paused, enough to finish the tween if paused time were counted.
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frame();
    EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenFixture, KillInsideItsOwnUpdateStopsIt) {
    // Declared before it is assigned so that the update callback can capture the handle by
    // reference and kill the tween through it.
    Tween t;
    int updates = 0;
    t = tweens->Move(box->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    t.OnUpdate([&] {
         if (++updates == 2) t.Kill();
     }).OnComplete([&] { calls.push_back("complete"); });
    t.OnKill([&] { calls.push_back("kill"); });
    Frames(6);
    EXPECT_EQ(updates, 2);
    // The value is written before the update callback runs, so the second frame's 5 remains after
    // the kill.
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_THAT(calls, ElementsAre("kill"));
}

TEST_F(TweenFixture, TweenMadeInACallbackStartsNextFrame) {
    tweens->Move(box->transform, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        tweens->Move(box->transform, {3, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    Frame();
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Frame();
    // The new tween reads 1 as its start and is halfway to 3 after one frame. Had it also been
    // stepped in the frame that created it, x would already be 3 here.
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(TweenFixture, JumpHopsAboveTheStraightPath) {
    // The hop is a parabola over the straight path: 4 * 2 * 0.25 * 0.75 = 1.5 at a quarter and the
    // full 2 at half.
    tweens->Jump(box->transform, {8, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frame();
    EXPECT_EQ(box->transform.Position(), Vec3(2, 1.5f, 0));
    Frame();
    EXPECT_EQ(box->transform.Position(), Vec3(4, 2, 0));
    Frames(2);
    EXPECT_EQ(box->transform.Position(), Vec3(8, 0, 0));

    box->transform.SetPosition({0, 1, 0});
    tweens->Jump(box->transform, {0, 1, 4}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops in one second last half a second each, so frames alternate between a peak, 1 + 1 =
    // 2, and a landing at 1.
    const float heights[] = {2, 1, 2, 1};
    for (float y : heights) {
        Frame();
        EXPECT_FLOAT_EQ(box->transform.Position().y, y);
    }
    EXPECT_FLOAT_EQ(box->transform.Position().z, 4.0f);
}

TEST_F(TweenFixture, RotateTakesTheShortWayOrFullTurns) {
    tweens->Rotate(box->transform, Vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(box->transform.EulerAngles().y, 45.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(box->transform.EulerAngles().y, 90.0f, 1e-3f);

    // Back 10 degrees, not on 350 round the other way.
    tweens->Rotate(box->transform, Vec3(0, 80, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // Halfway from 90 to 80 is 85; the long way round would show 265.
    EXPECT_NEAR(box->transform.EulerAngles().y, 85.0f, 1e-3f);
    Frames(2);

    // A full turn, relative, in Euler angles.
    tweens->Rotate(box->transform, Vec3(0, 360, 0), 1.0f, RotateMode::Full)
        .SetRelative()
        .SetEase(Ease::Linear);
    Frames(2);
    // The turn starts at 80, so halfway is 80 + 180 = 260. A shortest-way rotation would see 360
    // degrees as no turn at all.
    EXPECT_NEAR(box->transform.EulerAngles().y, 260.0f, 1e-2f);
    Frames(2);
    // Compared as an angle on the circle, since the end, 80 + 360 = 440, is the same direction as
    // 80.
    EXPECT_NEAR(Mathf::DeltaAngle(box->transform.EulerAngles().y, 80.0f), 0.0f, 1e-2f);
}

TEST_F(TweenFixture, LocalRotateAndScaleUnderAParent) {
    SceneObject* parent = world().CreateObject("Parent");
    parent->transform.SetRotation(Quat::Euler(0, 90, 0));
    box->transform.SetParent(&parent->transform, false);
    tweens->LocalRotate(box->transform, Quat::Euler(90, 0, 0), 0.5f).SetEase(Ease::Linear);
    tweens->Scale(box->transform, Vec3(1, 3, 1), 0.5f).SetEase(Ease::Linear);
    Frame();
    EXPECT_NEAR(box->transform.LocalEulerAngles().x, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box->transform.LocalScale().y, 2.0f);
    Frame();
    EXPECT_NEAR(box->transform.LocalEulerAngles().x, 90.0f, 1e-2f);
    // The parent's quarter turn still shows in the world angles, so the tween has written the
    // local rotation only.
    EXPECT_NEAR(box->transform.EulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(TweenFixture, ToAnimatesAnyValueThroughGetterAndSetter) {
    Color color = Color::White();
    Vec2 point{0, 0};
    tweens
        ->To<Color>(
            nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        ->To<Vec2>(
            box, [&] { return point; }, [&](Vec2 p) { point = p; }, Vec2(4, -4), 1.0f)
        .SetEase(Ease::Linear);
    Frame();
    // White to clear moves all four channels from 1 to 0, alpha included, so a quarter of the way
    // leaves 0.75 in each.
    EXPECT_EQ(color, Color(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(point, Vec2(1, -1));
    Frames(3);
    EXPECT_EQ(color, Color::Clear());
    EXPECT_EQ(point, Vec2(4, -4));
}

TEST_F(TweenFixture, ZeroDurationLandsOnTheFirstFrame) {
    tweens->Move(box->transform, {3, 0, 0}, 0.0f).OnComplete([&] { calls.push_back("complete"); });
    Frame();
    EXPECT_EQ(X(), 3.0f);
    // A zero length counts as already finished, so the fraction must not come from dividing by the
    // duration.
    EXPECT_THAT(calls, ElementsAre("complete"));
}

TEST_F(TweenFixture, HandlesOutlivingTheirWorldDoNothing) {
    Tween t;
    {
        // This world and its tween system die at the closing brace while the handle outside lives
        // on.
        World other(std::make_shared<ManualClock>());
        t = TweenSystem::Of(other).Float(nullptr, 0, 1, 1.0f, [](float) {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Setters on a dead handle still return a handle, so a chain needs no check between its calls.
    t.SetEase(Ease::Linear).Kill();
}
