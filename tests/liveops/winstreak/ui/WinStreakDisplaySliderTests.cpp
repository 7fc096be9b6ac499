/*
 * Tests the win-streak slider, which shows the saved streak against the highest milestone, 10 in
 * the authored settings. A slider takes the saved streak when it starts. Later changes reach it
 * through the manager's static events and are animated, except for a lost streak, which is shown
 * at once. The tests save a streak before they build a slider or raise an event, then step frames
 * to follow the value. No level is played here; the events are raised by hand.
 */
#include "liveops/winstreak/WinStreakTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/ui/WinStreakDisplaySlider.h"

#include <algorithm>
#include <string>
#include <vector>

using RerozEvavLiveOps::WinStreak::UI::WinStreakDisplaySlider;

namespace {

class WinStreakDisplaySliderTest : public WinStreakTestWorld {
protected:
    WinStreakDisplaySlider* MakeSlider() {
        engine::RectTransform* canvas = MakeCanvas("Canvas");
        engine::SceneObject* object = world().Instantiate(
            *LoadTemplate("LiveOps/WinStreak/StreakProgressSlider"), &canvas->GetTransform());
        StepFrames(1);
        return object ? object->GetComponent<WinStreakDisplaySlider>() : nullptr;
    }
    // The saved streak moves to `streak` and the manager tells its listeners.
    void ChangeStreak(int streak) {
        // The save comes first because the slider finishes on the saved streak, which must already
        // be the new one when the listeners are told.
        WinStreakData::SetCurrentStreak(streak);
        WinStreakManager::OnStreakChanged.Raise(streak);
    }
};

TEST_F(WinStreakDisplaySliderTest, TheSliderShowsTheSavedStreakAgainstTheTopMilestone) {
    // The description names the first milestone above the streak: 5 for a streak of 4, and 3 for
    // 0. At 12 the bar stops at its maximum of 10, while the text keeps the real count.
    const struct {
        int streak;
        float value;
        const char* text;
        const char* description;
    } cases[] = {
        {4, 4.0f, "4/10", "Win 5 levels in a row"},
        {0, 0.0f, "0/10", "Win 3 levels in a row"},
        {10, 10.0f, "10/10", "Max streak reached!"},
        {12, 10.0f, "12/10", "Max streak reached!"},
    };
    for (const auto& c : cases) {
        WinStreakData::SetCurrentStreak(c.streak);
        WinStreakDisplaySlider* slider = MakeSlider();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->progressSlider->MaxValue(), 10.0f);
        EXPECT_FLOAT_EQ(slider->progressSlider->Value(), c.value) << c.streak;
        EXPECT_FALSE(slider->progressSlider->interactable);
        EXPECT_EQ(slider->progressText->text, c.text);
        EXPECT_EQ(slider->milestoneDescriptionText->text, c.description);
        EXPECT_FALSE(slider->glowEffect->ActiveSelf());
        // Removed so that sliders from earlier cases don't stay in the world beside the next one.
        world().DestroyNow(&slider->Owner());
    }
}

TEST_F(WinStreakDisplaySliderTest, AChangeDipsRisesOvershootsAndSettles) {
    WinStreakData::SetCurrentStreak(4);
    WinStreakDisplaySlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    ChangeStreak(5);
    std::vector<std::string> texts;
    // The lowest value begins at the resting 4 and the highest at 0, so the samples alone move
    // them to the bottom of the dip and the top of the overshoot.
    float lowest = 4.0f, highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float v = slider->progressSlider->Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // A text is noted only when it differs from the one before, so the final list shows that
        // it changed once, with nothing in between.
        if (texts.empty() || texts.back() != slider->progressText->text)
            texts.push_back(slider->progressText->text);
        // The value is read before the frame is stepped, so frame n lies n / 60 s after the
        // change: 6 is 0.1 s, 27 is 0.45 s and 36 is 0.6 s.
        if (frame == 6) {
            EXPECT_NEAR(v, 3.9f, 0.02f); // the dip ends at 0.1 s
        } else if (frame == 27) {
            EXPECT_NEAR(v, 5.0f, 0.02f); // the rise ends at 0.45 s
        } else if (frame == 36) {
            EXPECT_NEAR(v, 5.2f, 0.02f); // the overshoot ends at 0.6 s
        }
        StepFrames(1);
    }
    EXPECT_NEAR(lowest, 3.9f, 0.01f);
    EXPECT_NEAR(highest, 5.2f, 0.01f);
    EXPECT_FALSE(slider->IsAnimating());
    EXPECT_FLOAT_EQ(slider->progressSlider->Value(), 5.0f);
    EXPECT_EQ(texts, (std::vector<std::string>{"4/10", "5/10"}));
}

TEST_F(WinStreakDisplaySliderTest, AChangeToTheTopDoesNotOvershootAndALostStreakJumpsToZero) {
    WinStreakData::SetCurrentStreak(9);
    WinStreakDisplaySlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    ChangeStreak(10);
    // The animation is over at 0.45 s. An overshoot past 10 would leave the slider's range, so
    // that part and the settling after it are left out.
    StepSeconds(0.5f); // dip 0.1 s and rise 0.35 s, nothing after
    EXPECT_FALSE(slider->IsAnimating());
    EXPECT_FLOAT_EQ(slider->progressSlider->Value(), 10.0f);
    EXPECT_EQ(slider->milestoneDescriptionText->text, "Max streak reached!");
    // The lost event carries no number, so the slider depends on the zero saved here.
    WinStreakData::SetCurrentStreak(0);
    WinStreakManager::OnStreakLost.Raise();
    // Read without stepping a frame, so the value has to jump within the event.
    EXPECT_FLOAT_EQ(slider->progressSlider->Value(), 0.0f);
    EXPECT_EQ(slider->progressText->text, "0/10");
}

TEST_F(WinStreakDisplaySliderTest, ASecondChangeDuringTheAnimationEndsOnTheSavedStreak) {
    WinStreakData::SetCurrentStreak(4);
    WinStreakDisplaySlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    ChangeStreak(5);
    // The first change is still rising at this point, as its rise lasts until 0.45 s.
    StepSeconds(0.2f);
    ChangeStreak(6);
    StepSeconds(1.0f);
    EXPECT_FALSE(slider->IsAnimating());
    // The last displayed streak stays at 5, the change that was animated. The second one only
    // shows in the text, which ends on the saved 6.
    EXPECT_EQ(slider->LastDisplayedStreak(), 5);
    EXPECT_EQ(slider->progressText->text, "6/10");
}

TEST_F(WinStreakDisplaySliderTest, AShowAfterAnAnimatedHideIsWholeAndOpaque) {
    WinStreakDisplaySlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    slider->Hide(true);
    StepSeconds(0.6f); // scaled away, fading
    slider->Show(false);
    EXPECT_TRUE(slider->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(slider->GetTransform().LocalScale().x, 1.0f);
    // Leaves time for the rest of the fade. Had the show not stopped it, the slider would end up
    // transparent or switched off.
    StepSeconds(0.5f);
    EXPECT_TRUE(slider->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(slider->Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

class WinStreakDisplaySliderWithoutManagerTest : public WinStreakTestWorld {
protected:
    void SetUp() override {
        // Cleared before the base SetUp, which would otherwise start a manager.
        startManager = false;
        WinStreakTestWorld::SetUp();
    }
};

TEST_F(WinStreakDisplaySliderWithoutManagerTest, WithoutAManagerTheSliderStaysUninitialized) {
    engine::RectTransform* canvas = MakeCanvas("Canvas");
    engine::SceneObject* object =
        world().Instantiate(*LoadTemplate("LiveOps/WinStreak/StreakProgressSlider"), &canvas->GetTransform());
    StepFrames(2);
    auto* slider = object->GetComponent<WinStreakDisplaySlider>();
    EXPECT_FALSE(slider->IsInitialized());
    EXPECT_EQ(slider->progressText->text, "");
    // The event is static and can be raised without a manager. A slider that never initialized
    // must not react, so its text is the same before and after.
    WinStreakManager::OnStreakChanged.Raise(3);
    EXPECT_EQ(slider->progressText->text, "");
}

} // namespace
