/*
 * Checks what happens to tweens when their target or linked owner goes away, and how KillAll picks
 * tweens by target. Each test builds tweens on the fixture's box or on a Gauge, steps a few
 * frames, destroys or kills something, then steps well past the natural end to show that nothing
 * more runs. Recorded logs callbacks into the fixture's shared `calls`, which tests clear after
 * the first frames so that later entries stand out.
 */
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {
// A component with one plain float, so a tween can have a component rather than its scene object
// as target.
class Gauge : public Component {
public:
    float fill = 0.0f;
};
} // namespace

class TweenTargetTest : public TweenFixture {
protected:
    // A tween with every callback recording into `calls`.
    Tween Recorded(Tween t, const std::string& name) {
        // The name is captured by copy because the callbacks run long after this function returns.
        // A timeline can be passed as well, since it converts to Tween and the callbacks still
        // reach the timeline itself.
        return t.OnStart([this, name] { calls.push_back(name + " start"); })
            .OnUpdate([this, name] { calls.push_back(name + " update"); })
            .OnComplete([this, name] { calls.push_back(name + " complete"); })
            .OnKill([this, name] { calls.push_back(name + " kill"); });
    }
};

TEST_F(TweenTargetTest, KillAllStopsEveryTweenOfTheTargetOnly) {
    SceneObject* other = world().CreateObject("Other");
    Gauge* gauge = box->AddComponent<Gauge>();
    Tween move = tweens->Move(box->transform, {4, 0, 0}, 1.0f);
    Tween scale = tweens->Scale(box->transform, 2.0f, 1.0f);
    Tween fill = tweens->To<float>(
        gauge, [gauge] { return gauge->fill; }, [gauge](float v) { gauge->fill = v; }, 1.0f, 1.0f);
    // Only the second nested tween targets the box, and that is enough for KillAll(box) to end the
    // whole timeline.
    TweenTimeline s = tweens->NewTimeline();
    s.Append(tweens->Move(other->transform, {1, 0, 0}, 0.5f))
        .Append(tweens->LocalRotate(box->transform, Vec3(0, 90, 0), 0.5f));
    Tween untouched = tweens->Move(other->transform, {0, 5, 0}, 1.0f);
    Frame();
    EXPECT_TRUE(tweens->IsTweening(box));

    // Three are counted: the move, the scale and the timeline as one. The fill tween belongs to
    // the gauge, although the gauge sits on the box.
    EXPECT_EQ(tweens->KillAll(box), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(fill.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FALSE(tweens->IsTweening(box));

    // A component is a target of its own.
    EXPECT_EQ(tweens->KillAll(gauge, true), 1);
    // Passing true finishes the tween before removing it, so the fill jumps to its end value
    // instead of stopping partway.
    EXPECT_EQ(gauge->fill, 1.0f);
    EXPECT_EQ(tweens->KillAll(box), 0);
    Frame();
    EXPECT_EQ(tweens->ActiveCount(), 1);
    EXPECT_EQ(tweens->KillAll(), 1);
    EXPECT_FALSE(untouched.IsActive());
}

TEST_F(TweenTargetTest, DestroyedTargetEndsQuietly) {
    Tween t = Recorded(tweens->Move(box->transform, {4, 0, 0}, 1.0f), "move");
    Frame();
    calls.clear();
    world().Destroy(box);
    // Two seconds, twice the tween's length, so a completion would have shown up by now. Not even
    // the kill callback may run.
    Frames(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TweenTargetTest, TargetDestroyedDuringTheDelayNeverStarts) {
    Gauge* gauge = box->AddComponent<Gauge>();
    // With a one second delay, the single frame below leaves the tween still waiting, so no start
    // has been recorded and `calls` needs no clearing.
    Tween t = Recorded(tweens->Float(gauge, 0, 1, 1.0f, [gauge](float v) { gauge->fill = v; }).SetDelay(1.0f),
                       "fill");
    Frame();
    world().DestroyNow(gauge);
    Frames(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Destroying the target inside a callback stops the tween before it writes to it again.
TEST_F(TweenTargetTest, TargetDestroyedInItsOwnCallbackIsNotTouchedAgain) {
    int writes = 0;
    Tween t = tweens->To<float>(
        box, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    t.OnUpdate([&] {
        calls.push_back("update");
        // The second frame writes, then runs this update and destroys the box. The remaining
        // frames would reach the end, yet they add neither a write nor a complete or kill entry.
        if (writes == 2) world().DestroyNow(box);
    });
    t.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    Frames(6);
    EXPECT_EQ(writes, 2);
    EXPECT_THAT(calls, ElementsAre("update", "update"));
}

TEST_F(TweenTargetTest, LinkedOwnerGoneEndsTheTweenQuietly) {
    SceneObject* owner = world().CreateObject("Owner");
    float value = 0.0f;
    Tween t =
        Recorded(tweens->Float(nullptr, 0, 1, 1.0f, [&](float v) { value = v; }).EndWith(owner), "linked");
    Frame();
    calls.clear();
    world().Destroy(owner);
    Frames(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargetTest, TimelineWithADestroyedTargetEndsQuietly) {
    SceneObject* other = world().CreateObject("Other");
    TweenTimeline s = tweens->NewTimeline();
    s.Append(tweens->Move(other->transform, {1, 0, 0}, 0.5f))
        .Append(tweens->Move(box->transform, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { calls.push_back("callback"); });
    Recorded(s, "timeline");
    Frame();
    calls.clear();
    // The box's tween has not begun: at 0.25 the first half-second move is still playing. Losing a
    // later target still ends the whole timeline, including the move whose target lives on.
    world().Destroy(box);
    Frames(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TweenTargetTest, CallbacksOfTwoTweensInterleaveByFrame) {
    Recorded(tweens->Move(box->transform, {1, 0, 0}, 0.25f), "a");
    Recorded(tweens->Scale(box->transform, 2.0f, 0.5f).SetDelay(0.25f), "b");
    Frames(3);
    // b's delay runs out exactly at the end of frame one, so it starts and updates there with no
    // time played. Frames two and three give its other two updates, and the last one completes it.
    EXPECT_THAT(calls, ElementsAre("a start", "a update", "a complete", "a kill", "b start", "b update",
                                   "b update", "b update", "b complete", "b kill"));
}
