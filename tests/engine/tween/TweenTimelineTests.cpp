/*
 * Checks timelines, which hold tweens, intervals, callbacks and other timelines and play them as
 * one tween. Each test builds a timeline through the shared fixture, steps it and compares
 * positions and the order of entries in `calls`. Appending moves the end forward, while joining
 * and inserting place items at other times. Contents must be added before the first step, and a
 * nested tween then takes its time and control from the timeline.
 */
#include "engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {
// Nested tweens are made linear so that the expected positions are plain fractions of the
// distance, not shaped by the default OutQuad.
Tween Linear(Tween t) {
    return t.SetEase(Ease::Linear);
}
} // namespace

TEST_F(TweenFixture, TimelinePlaysAppendedTweensOneAfterAnother) {
    TweenTimeline s = tweens->NewTimeline();
    s.Append(Linear(tweens->Move(box->transform, {4, 0, 0}, 0.5f)))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(Linear(tweens->Move(box->transform, {4, 4, 0}, 0.5f)));
    s.OnComplete([&] { calls.push_back("complete"); });
    // 0.5 + 0.25 + 0.5; a callback takes no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // Nested tweens are driven by the timeline, not stepped on their own.
    EXPECT_EQ(tweens->ActiveCount(), 1);

    // The second move reads its start when its turn comes, at (4, 0, 0), so x stays at 4 while y
    // rises.
    const Vec3 expected[] = {{2, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}};
    for (const Vec3& p : expected) {
        Frame();
        EXPECT_EQ(box->transform.Position(), p);
    }
    EXPECT_THAT(calls, ElementsAre("callback", "complete"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, TimelineJoinAndInsertPlaceTweensInTime) {
    SceneObject* other = world().CreateObject("Other");
    TweenTimeline s = tweens->NewTimeline();
    s.Append(Linear(tweens->Move(box->transform, {4, 0, 0}, 1.0f)))
        .Join(Linear(tweens->Scale(box->transform, 3.0f, 0.5f)))
        .Insert(0.75f, Linear(tweens->Move(other->transform, {0, 0, 1}, 0.5f)))
        .InsertCallback(0.5f, [&] { calls.push_back("half"); });
    // The inserted tween runs from 0.75 to 1.25 and so outlasts the one second move, which
    // stretches the timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frame();
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // Joined tweens start together with the last appended one, so the half-second scale is already
    // halfway from 1 to 3.
    EXPECT_FLOAT_EQ(box->transform.LocalScale().x, 2.0f);
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_FLOAT_EQ(box->transform.LocalScale().x, 3.0f);
    EXPECT_THAT(calls, ElementsAre("half"));
    EXPECT_EQ(other->transform.Position().z, 0.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(other->transform.Position().z, 0.5f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    Frame();
    EXPECT_FLOAT_EQ(other->transform.Position().z, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// Restarting rewinds the later tweens first, so the first tween's start value is what shows.
TEST_F(TweenFixture, RestartingSequenceBeginsFromTheFirstTweensStart) {
    TweenTimeline s = tweens->NewTimeline();
    s.Append(Linear(tweens->Move(box->transform, {2, 0, 0}, 0.5f)))
        .Append(Linear(tweens->Move(box->transform, {4, 0, 0}, 0.5f)))
        .AppendCallback([&] { calls.push_back("end"); });
    s.SetLoops(2);
    // Frame four falls on the loop boundary and shows the new cycle's start, 0. The callback at
    // the very end of the first cycle must still run, hence two entries below.
    const float xs[] = {1, 2, 3, 0, 1, 2, 3, 4};
    for (float x : xs) {
        Frame();
        EXPECT_FLOAT_EQ(X(), x);
    }
    EXPECT_THAT(calls, ElementsAre("end", "end"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, YoyoSequencePlaysBackThroughItsTweens) {
    TweenTimeline s = tweens->NewTimeline();
    s.AppendCallback([&] { calls.push_back("at start"); })
        .Append(Linear(tweens->Move(box->transform, {2, 0, 0}, 0.5f)))
        .Append(Linear(tweens->Move(box->transform, {2, 2, 0}, 0.5f)));
    s.SetLoops(2, LoopType::Yoyo);
    // Frame four is the turning point at (2, 2, 0); after it the second tween is undone first,
    // then the first.
    const Vec3 expected[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0},
                             {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const Vec3& p : expected) {
        Frame();
        EXPECT_EQ(box->transform.Position(), p);
    }
    // Passed on the way out and again on the way back.
    EXPECT_THAT(calls, ElementsAre("at start", "at start"));
}

TEST_F(TweenFixture, TimelineOwnSettingsApplyToTheWholeTimeline) {
    TweenTimeline s = tweens->NewTimeline();
    s.Append(Linear(tweens->Move(box->transform, {4, 0, 0}, 1.0f)));
    s.SetDelay(0.5f).SetEase(Ease::InQuad).SetUnscaledTime();
    world().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(X(), 0.0f);
    Frames(2);
    // Half a second is delay and half is play. InQuad turns that half into 0.25 of the timeline's
    // time, where the linear tween is at 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenFixture, NestedSequencesAndLongFramesKeepOrder) {
    // The inner timeline takes 0.05 seconds and the outer 0.15 in total, so one quarter-second
    // frame crosses them both.
    TweenTimeline inner = tweens->NewTimeline();
    inner.Append(Linear(tweens->LocalMove(box->transform, {1, 0, 0}, 0.05f))).AppendCallback([&] {
        calls.push_back("inner");
    });
    TweenTimeline outer = tweens->NewTimeline();
    outer.AppendCallback([&] { calls.push_back("first"); })
        .Append(inner)
        .Append(Linear(tweens->LocalMove(box->transform, {3, 0, 0}, 0.1f)))
        .AppendCallback([&] { calls.push_back("last"); });
    // One frame passes everything in time order.
    Frame();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_THAT(calls, ElementsAre("first", "inner", "last"));
}

TEST_F(TweenFixture, TimelineIsControlledAsOneAndItsTweensRefuseControl) {
    Tween nested = Linear(tweens->Move(box->transform, {4, 0, 0}, 1.0f));
    TweenTimeline s = tweens->NewTimeline();
    s.Append(nested);
    nested.Kill();
    EXPECT_TRUE(log.Contains("inside a timeline", LogLevel::Warning));
    // The refused kill logs a warning and changes nothing; the tween can be stopped only through
    // its timeline.
    EXPECT_TRUE(nested.IsActive());

    Frame();
    s.Pause();
    EXPECT_FALSE(nested.IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    s.Play();
    s.Complete();
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_FALSE(s.IsActive());
    // Nested handles end together with the timeline, so completing it finishes them too.
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(TweenFixture, TimelineRefusesTweensThatAlreadyPlayAndLateChanges) {
    Tween running = tweens->Move(box->transform, {4, 0, 0}, 1.0f);
    TweenTimeline s = tweens->NewTimeline();
    // The interval keeps the timeline running after the first frame, so the append below comes
    // while it is still playing.
    s.AppendInterval(1.0f);
    Frame();
    s.Append(tweens->Scale(box->transform, 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains("after the timeline started", LogLevel::Warning));

    TweenTimeline fresh = tweens->NewTimeline();
    // The earlier frame has already stepped this tween on its own, so the timeline will not take
    // it over.
    fresh.Append(running);
    EXPECT_TRUE(log.Contains("already plays", LogLevel::Warning));
    fresh.Append(fresh);
    EXPECT_TRUE(log.Contains("into itself", LogLevel::Warning));
    // A refused tween is left as it was and goes on playing by itself.
    EXPECT_TRUE(running.IsActive());
}
