/*
 * Steps a screen's exclamation mark through its scale animation in fixed frames. Activating the
 * mark starts the cycle: it grows from 0 with an overshoot for 0.5 s, holds at 1 until 1.5 s, then
 * shrinks and deactivates itself at 2 s. Setup leaves it inactive, so each test starts the cycle
 * itself.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

constexpr float Frame = 0.0625f; // 1/16 s: every checked moment falls on a frame

class AnimationExclamationTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
        ShowAndSettle(screen);
        mark = &screen->GetTransform().Find("Exclamation")->Owner();
        ASSERT_FALSE(mark->ActiveSelf());
    }
    float Scale() const { return mark->transform.LocalScale().x; }
    // Adding 0.5 rounds to the nearest whole frame: 0.25 s is 4 frames.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / Frame + 0.5f), Frame); }

    BaseBox* screen = nullptr;
    SceneObject* mark = nullptr;
};

TEST_F(AnimationExclamationTest, ItPopsInHoldsPopsOutAndHidesItself) {
    mark->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Run(0.25f);
    EXPECT_NEAR(Scale(), Evaluate(Ease::OutBack, 0.5f), 1e-4f);
    EXPECT_GT(Scale(), 1.0f) << "out-back overshoots";
    Run(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "held until 1.5 s";
    Run(0.25f);
    EXPECT_NEAR(Scale(), 1.0f - Evaluate(Ease::InBack, 0.5f), 1e-4f);
    EXPECT_TRUE(mark->ActiveSelf());
    Run(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(mark->ActiveSelf());
}

TEST_F(AnimationExclamationTest, EnablingItAgainStartsAFreshCycle) {
    mark->SetActive(true);
    Run(1.0f);
    mark->SetActive(false);
    mark->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // A pop-out left over from the first showing would have hidden the mark 1 s into this one.
    Run(1.5f);
    EXPECT_TRUE(mark->ActiveSelf()) << "the first showing's pop-out is gone";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Run(0.5f);
    EXPECT_FALSE(mark->ActiveSelf());
}

} // namespace
