/*
 * Checks the easing curves as plain functions against fixed numbers, and the animation sequences
 * by playing them on a scene object in a test world. The sequence tests share one path: start a
 * sequence on the card's CanvasGroup, step frames or seconds, then read the scale, position or
 * alpha back. That component has two roles, since it runs the sequences and is also the target
 * whose alpha the fades change. Values read in mid-motion get a wide tolerance, while end values
 * must match exactly or to float precision.
 */
#include "support/TestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "liveops/dailyreward/utils/AnimationUtils.h"

#include <cmath>

using namespace engine;
using RerozEvavLiveOps::DailyReward::Utils::AnimationUtils;

namespace {

TEST(AnimationUtilsEasing, KnownValuesOfTheEasingFunctions) {
    const struct {
        const char* name;
        AnimationUtils::EasingFunction f;
        float t, expected;
    } cases[] = {
        {"Linear", &AnimationUtils::Linear, 0.3f, 0.3f},
        {"EaseInQuad", &AnimationUtils::EaseInQuad, 0.5f, 0.25f},
        {"EaseOutQuad", &AnimationUtils::EaseOutQuad, 0.5f, 0.75f},
        {"EaseInOutQuad", &AnimationUtils::EaseInOutQuad, 0.25f, 0.125f},
        {"EaseInOutQuad", &AnimationUtils::EaseInOutQuad, 0.75f, 0.875f},
        {"EaseInCubic", &AnimationUtils::EaseInCubic, 0.5f, 0.125f},
        {"EaseOutCubic", &AnimationUtils::EaseOutCubic, 0.5f, 0.875f},
        {"EaseInOutCubic", &AnimationUtils::EaseInOutCubic, 0.25f, 0.0625f},
        {"EaseInBack", &AnimationUtils::EaseInBack, 0.5f, -0.0876975f},
        {"EaseOutBack", &AnimationUtils::EaseOutBack, 0.5f, 1.0876975f},
        {"EaseInOutBack", &AnimationUtils::EaseInOutBack, 0.25f, -0.0996818f},
        {"EaseOutBounce", &AnimationUtils::EaseOutBounce, 0.2f, 0.3025f},
        {"EaseOutBounce", &AnimationUtils::EaseOutBounce, 0.5f, 0.765625f},
        {"EaseOutBounce", &AnimationUtils::EaseOutBounce, 0.8f, 0.94f},
        {"EaseOutBounce", &AnimationUtils::EaseOutBounce, 0.95f, 0.9845313f},
        {"EaseInBounce", &AnimationUtils::EaseInBounce, 0.5f, 0.234375f},
        {"EaseInOutBounce", &AnimationUtils::EaseInOutBounce, 0.25f, 0.1171875f},
        {"EaseInSine", &AnimationUtils::EaseInSine, 0.5f, 0.2928932f},
        {"EaseOutSine", &AnimationUtils::EaseOutSine, 0.5f, 0.7071068f},
        {"EaseInOutSine", &AnimationUtils::EaseInOutSine, 0.5f, 0.5f},
        {"EaseInElastic", &AnimationUtils::EaseInElastic, 0.0f, 0.0f},
        {"EaseInElastic", &AnimationUtils::EaseInElastic, 1.0f, 1.0f},
        {"EaseInElastic", &AnimationUtils::EaseInElastic, 0.5f, -0.015625f},
        {"EaseOutElastic", &AnimationUtils::EaseOutElastic, 0.5f, 1.015625f},
        {"EaseOutElastic", &AnimationUtils::EaseOutElastic, 0.0f, 0.0f},
        {"EaseInOutElastic", &AnimationUtils::EaseInOutElastic, 1.0f, 1.0f},
        {"EaseInOutElastic", &AnimationUtils::EaseInOutElastic, 0.25f, 0.0119694f},
    };
    // Several rows share a function, so a failure prints the input beside the name.
    for (const auto& c : cases)
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-5f) << c.name << "(" << c.t << ")";
}

class AnimationUtilsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        object = world().CreateObject("Card");
        runner = object->AddComponent<CanvasGroup>();
    }
    SceneObject* object = nullptr;
    CanvasGroup* runner = nullptr; // any component runs the sequences
};

// No frame is stepped between start and check, so StartSequence itself must carry the sequence to
// its end value.
TEST_F(AnimationUtilsTest, ADurationOfZeroSetsTheEndValueInTheFirstStep) {
    runner->StartSequence(AnimationUtils::ScaleAnimation(Ref(object), Vec3(1, 1, 1), Vec3(2, 3, 4), 0.0f));
    EXPECT_EQ(object->transform.LocalScale(), Vec3(2, 3, 4));
    runner->StartSequence(AnimationUtils::AlphaAnimation(Ref(runner), 1.0f, 0.25f, 0.0f));
    EXPECT_FLOAT_EQ(runner->alpha, 0.25f);
}

// EaseOutBack(0.5) is about 1.088, so an unclamped blend would put x near 108.8 halfway through.
TEST_F(AnimationUtilsTest, AnOvershootingEaseNeverCarriesThePropertyPastItsEnd) {
    runner->StartSequence(AnimationUtils::PositionAnimation(Ref(object), Vec3(0, 0, 0), Vec3(100, 0, 0), 0.5f,
                                                            &AnimationUtils::EaseOutBack));
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        StepFrames(1);
        // Sampled after each frame, because the final position alone would hide an overshoot in
        // the middle.
        highest = std::max(highest, object->transform.LocalPosition().x);
    }
    EXPECT_FLOAT_EQ(highest, 100.0f);
    EXPECT_FLOAT_EQ(object->transform.LocalPosition().x, 100.0f);
}

TEST_F(AnimationUtilsTest, ASequenceWhoseTargetIsGoneEndsQuietly) {
    SceneObject* other = world().CreateObject("Gone");
    Ref<SceneObject> gone(other);
    runner->StartSequence(AnimationUtils::ScaleAnimation(gone, Vec3(1, 1, 1), Vec3(2, 2, 2), 1.0f));
    // The runner sits on the card, not on the destroyed object, so the sequence is still being
    // stepped when its target disappears.
    world().Destroy(other);
    StepSeconds(1.5f);
    EXPECT_FALSE(gone);
}

// Starting from 2 shows that the factor multiplies the current scale: the peak is 2 * 1.5 = 3
// after 0.2 s, and the return goes to 2, not to 1.
TEST_F(AnimationUtilsTest, ClaimGrowsAndBouncesBackToTheStartingScale) {
    object->transform.SetLocalScale(Vec3(2, 2, 2));
    runner->StartSequence(AnimationUtils::ClaimAnimation(Ref(object), 1.5f));
    StepSeconds(0.2f);
    EXPECT_NEAR(object->transform.LocalScale().x, 3.0f, 0.1f);
    StepSeconds(0.5f);
    EXPECT_EQ(object->transform.LocalScale(), Vec3(2, 2, 2));
}

// One pulse takes 0.25 s up and 0.25 s down. The condition is tested at about 0, 0.5 and 1.0 s,
// which gives the three checks.
TEST_F(AnimationUtilsTest, PulsesRunWhileTheConditionHoldsAndEndAtTheBaseScale) {
    bool pulsing = true;
    int checks = 0;
    runner->StartSequence(AnimationUtils::PulseAnimation(Ref(object), Vec3(1, 1, 1), 0.2f, 0.25f, [&] {
        ++checks;
        return pulsing;
    }));
    StepSeconds(0.25f);
    EXPECT_NEAR(object->transform.LocalScale().x, 1.2f, 0.02f);
    StepSeconds(0.5f);
    // Cleared at 0.75 s, in the middle of the second pulse, which still plays out; the third test
    // of the condition then ends the sequence at the base scale.
    pulsing = false;
    StepSeconds(1.0f);
    EXPECT_EQ(object->transform.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(checks, 3) << "tested before each pulse";
}

// The scale drops to 0 as soon as the sequence starts, so the card stays invisible in size until
// the fade is over.
TEST_F(AnimationUtilsTest, UnlockFadesInFirstThenScalesUp) {
    runner->alpha = 1.0f;
    runner->StartSequence(AnimationUtils::UnlockAnimation(Ref(object), Ref(runner), 0.0f));
    EXPECT_FLOAT_EQ(object->transform.LocalScale().x, 0.0f);
    StepSeconds(0.3f);
    EXPECT_GT(runner->alpha, 0.5f);
    EXPECT_FLOAT_EQ(object->transform.LocalScale().x, 0.0f) << "the scale waits for the fade";
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(runner->alpha, 1.0f);
    EXPECT_EQ(object->transform.LocalScale(), Vec3(1, 1, 1));
}

// A start away from the origin shows that the offsets are added to the current position and
// removed at the end.
TEST_F(AnimationUtilsTest, ShakeReturnsToWhereItStarted) {
    object->transform.SetLocalPosition(Vec3(5, 6, 0));
    runner->StartSequence(AnimationUtils::ShakeAnimation(Ref(object), 10.0f, 0.3f, 4));
    StepFrames(2);
    EXPECT_NE(object->transform.LocalPosition(), Vec3(5, 6, 0));
    StepSeconds(0.5f);
    EXPECT_EQ(object->transform.LocalPosition(), Vec3(5, 6, 0));
}

} // namespace
