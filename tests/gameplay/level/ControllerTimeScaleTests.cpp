/*
 * Checks the timed slow motion and pausing of ControllerTimeScale, all of which act on the one
 * global scale in Time. A timed change holds its scale for a given real time, then ramps to 1 over
 * 0.2 s. Pausing sets the scale to 0 and keeps the earlier value in lastTimeScale, which resuming
 * puts back. The tests step just short of and just past these time limits.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "gameplay/level/ControllerTimeScale.h"

using namespace engine;

namespace {

class ControllerTimeScaleTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        controller = world().CreateObject("TimeScale")->AddComponent<ControllerTimeScale>();
    }

    ControllerTimeScale* controller = nullptr;
};

TEST_F(ControllerTimeScaleTest, PublishesTheLastCreatedInstance) {
    EXPECT_EQ(ControllerTimeScale::Instance.Get(), controller);
}

TEST_F(ControllerTimeScaleTest, TimedChangeHoldsInRealTimeThenRampsBackInAFifthOfASecond) {
    controller->SetTimeScale(0.1f, 1.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    StepSeconds(1.45f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    // This makes 1.55 s, a quarter of the way into the ramp that runs from 1.5 to 1.7 s.
    StepSeconds(0.1f);
    EXPECT_GT(Time::TimeScale(), 0.1f);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ControllerTimeScaleTest, AOneSecondHoldIsSixtyFramesAtSixtyFramesASecond) {
    controller->SetTimeScale(0.1f, 1.0f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    StepFrames(1); // the ramp's first frame: a twelfth of its 0.2 s
    // Each ramp frame adds 0.9 / 12 = 0.075: the first gives 0.175, the eleventh 0.925 and the
    // twelfth exactly 1.
    EXPECT_NEAR(Time::TimeScale(), 0.175f, 1e-4f);
    StepFrames(10);
    EXPECT_NEAR(Time::TimeScale(), 0.925f, 1e-4f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ControllerTimeScaleTest, PausedFramesAreNotCounted) {
    controller->SetTimeScale(0.1f, 1.0f);
    StepSeconds(0.5f);
    controller->PauseGame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    controller->ResumeGame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    // With the 0.5 s before the pause this makes 0.95 s of hold. Had the 3 s of pause counted, the
    // scale would already be back at 1.
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ControllerTimeScaleTest, AppPauseAndResumePauseAndResumeTheGame) {
    Time::SetTimeScale(0.1f);
    world().SetAppPaused(true);
    EXPECT_TRUE(controller->isPause);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    world().SetAppPaused(false);
    EXPECT_FALSE(controller->isPause);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
}

TEST_F(ControllerTimeScaleTest, TheAppsPauseDuringAPausedGameResumesToTheScaleBeforeBoth) {
    Time::SetTimeScale(0.5f);
    controller->PauseGame();
    world().SetAppPaused(true);
    // Only the first pause may record the scale; recording again would store 0 and leave the game
    // frozen after resuming.
    EXPECT_FLOAT_EQ(controller->lastTimeScale, 0.5f) << "the second pause recorded the paused scale";
    world().SetAppPaused(false);
    EXPECT_FALSE(controller->isPause);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(ControllerTimeScaleTest, ANewTimedChangeReplacesTheOldOneEvenDuringItsRamp) {
    controller->SetTimeScale(0.1f, 0.5f);
    StepSeconds(0.6f); // in the ramp
    ASSERT_GT(Time::TimeScale(), 0.1f);
    controller->SetTimeScale(0.06f, 1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.06f);
    StepSeconds(0.5f); // the old ramp would have ended by now
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.06f);
    // Now 1.25 s have passed since the new request, beyond its 1 s hold and 0.2 s ramp.
    StepSeconds(0.75f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ControllerTimeScaleTest, DirectChangeLeavesATimedChangeRunning) {
    controller->SetTimeScale(0.1f, 0.5f);
    controller->SetTimeScale(0.3f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    // The timed change still ends at 0.7 s and brings the scale to 1, overriding the 0.3 set
    // directly.
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ControllerTimeScaleTest, ResumeRestoresTheScaleSetAsLast) {
    controller->PauseGame();
    // Set during a pause, this value replaces the recorded one and takes effect only on resuming.
    controller->SetLastTimeScale(0.5f);
    controller->ResumeGame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

} // namespace
