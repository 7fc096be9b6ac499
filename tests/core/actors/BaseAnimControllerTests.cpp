/*
 * Runs a BaseAnimController beside an Animator on one actor and compares the two: the name the
 * wrapper reports against the state, time and speed the animator really has. SetUp builds three
 * looping states of one second, creates the actor inactive, hands the animator its controller and
 * only then activates the actor, so a test body begins after the first enable. The tests step
 * frames and compare normalized times, which tells a restart from playback that went on.
 */
#include "support/TestWorld.h"

#include "core/actors/BaseAnimController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

class BaseAnimControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto controller = std::make_shared<AnimatorController>();
        for (const char* name : {"Body|Idle", "Body|Run", "Body|Hit"}) {
            AnimatorState state;
            state.name = name;
            state.length = 1.0f;
            state.loop = true;
            controller->states.push_back(state);
        }
        // The animator's own default differs from the wrapper's AnimDefault, "Body|Idle". If both
        // named one state, the first test could not tell which of the two chose it.
        controller->defaultState = "Body|Run";
        controller->Prepare("test controller");

        // Inactive as authored, so the controller is in place before the wrapper first enables.
        Template tpl("anim test", {{"name", "Actor"},
                                   {"active", false},
                                   {"components",
                                    {{{"type", "Animator"}},
                                     {{"type", "BaseAnimController"},
                                      {"AnimDefault", "Body|Idle"},
                                      {"_animator", {{"$ref", "."}}}}}}});
        SceneObject* actor = world().Instantiate(tpl);
        animator = actor->GetComponent<Animator>();
        anim = actor->GetComponent<BaseAnimController>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(anim, nullptr);
        animator->SetController(controller);
        actor->SetActive(true);
    }

    Animator* animator = nullptr;
    BaseAnimController* anim = nullptr;
};

TEST_F(BaseAnimControllerTest, FirstEnablePlaysTheDefaultState) {
    EXPECT_EQ(anim->CurrentAnim(), "Body|Idle");
    EXPECT_EQ(animator->GetCurrentStateName(), "Body|Idle");
    EXPECT_FALSE(anim->isPause);
}

TEST_F(BaseAnimControllerTest, CrossFadeToTheCurrentStateRestartsNothing) {
    anim->CrossFade("Body|Run", 2.0f);
    StepFrames(30);
    const float before = animator->GetNormalizedTime();
    // The time must be well away from 0 here, or a restart by the next call would look the same as
    // playback that went on.
    ASSERT_GT(before, 0.5f);

    anim->CrossFade("Body|Run", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), before);
    // The second call asked for speed 1, yet 2 remains: a cross-fade to the state already playing
    // is dropped whole, its speed included.
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
}

TEST_F(BaseAnimControllerTest, PlayRestartsTheCurrentStateAndSetsTheSpeed) {
    anim->CrossFade("Body|Run");
    StepFrames(30);
    // Unlike CrossFade, Play acts on the state that is already current. No frame is stepped before
    // the checks, so the time is back at 0 within the call itself.
    anim->Play("Body|Run", 0, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    EXPECT_EQ(anim->CurrentAnim(), "Body|Run");
}

TEST_F(BaseAnimControllerTest, DisabledWrapperFreezesThePoseAndIgnoresCrossFades) {
    anim->CrossFade("Body|Run");
    StepFrames(10);
    // Disabling the wrapper sets isPause and disables the animator with it, so the ten frames
    // stepped below leave the time where it was.
    anim->SetEnabled(false);
    EXPECT_TRUE(anim->isPause);
    EXPECT_FALSE(animator->Enabled());
    const float frozen = animator->GetNormalizedTime();
    StepFrames(10);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), frozen);

    // A request made while disabled is dropped, not queued: "Body|Hit" does not start after the
    // wrapper is enabled again either.
    anim->CrossFade("Body|Hit");
    EXPECT_EQ(anim->CurrentAnim(), "Body|Run");

    // Enabling again resumes the state it had, without restarting it.
    anim->SetEnabled(true);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->GetCurrentStateName(), "Body|Run");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), frozen);
}

TEST_F(BaseAnimControllerTest, CrossFadeDefaultGoesBackToTheDefaultState) {
    anim->CrossFade("Body|Hit", 0.5f);
    // The target is AnimDefault from the template. The speed of 0.5 from the call before does not
    // carry over, it goes back to 1.
    anim->CrossFadeDefault();
    EXPECT_EQ(anim->CurrentAnim(), "Body|Idle");
    EXPECT_EQ(animator->GetCurrentStateName(), "Body|Idle");
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

class BaseAnimControllerWithoutAnimator : public TestWorld {};

TEST_F(BaseAnimControllerWithoutAnimator, LogsAndKeepsItsStateEmpty) {
    // With no Animator on the object both calls must return harmlessly, and the current name stays
    // empty instead of naming a state that never played.
    auto* anim = world().CreateObject("Bare")->AddComponent<BaseAnimController>();
    anim->CrossFade("Body|Run");
    anim->Play("Body|Hit");
    EXPECT_EQ(anim->CurrentAnim(), "");
    EXPECT_TRUE(log.Contains("no animator", LogLevel::Warning));
}

} // namespace
