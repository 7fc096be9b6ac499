/*
 * Tests the win-streak panel made from its authored template: the row of milestone cells, the
 * texts and bar, and the streak number. A test chooses the milestones, saves a streak and then
 * builds the panel, in that order, because the panel takes up both when it starts. Later changes
 * come through the manager's level calls, or from calls straight to the streak number. Time moves
 * only when a test steps it, so animations can be sampled partway and at their end.
 */
#include "liveops/winstreak/WinStreakTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/ui/StreakDisplay.h"
#include "liveops/winstreak/ui/StreakDisplayPanel.h"
#include "liveops/winstreak/ui/WinStreakMilestoneItem.h"

#include <cmath>
#include <string>
#include <vector>

using RerozEvavLiveOps::WinStreak::UI::StreakDisplay;
using RerozEvavLiveOps::WinStreak::UI::StreakDisplayPanel;
using RerozEvavLiveOps::WinStreak::UI::WinStreakMilestoneItem;

namespace {

class StreakDisplayPanelTest : public WinStreakTestWorld {
protected:
    // The authored panel under a canvas, started.
    StreakDisplayPanel* MakePanel() {
        engine::RectTransform* canvas = MakeCanvas("Canvas");
        engine::SceneObject* object = world().Instantiate(
            *LoadTemplate("LiveOps/WinStreak/StreakDisplayPanel"), &canvas->GetTransform());
        // The panel starts in the frame after it is created, so its cells and texts are ready only
        // after this step.
        StepFrames(1);
        return object ? object->GetComponent<StreakDisplayPanel>() : nullptr;
    }
    // Replaces the manager from SetUp with one that has these levels. The old object is destroyed
    // first, so two managers never run side by side, and `streak` then points to the new one. Call
    // it before MakePanel, since a panel builds its row from the manager it finds at its start.
    void UseMilestones(std::initializer_list<int> levels) {
        world().DestroyNow(&streak->Owner());
        StartManager(ConfigWith(levels));
    }
    // Turns the row into lines such as "5 current". Completed is asked before current, so a cell
    // that answered yes to both would read as completed.
    static std::vector<std::string> Cells(const StreakDisplayPanel& panel) {
        std::vector<std::string> cells;
        for (WinStreakMilestoneItem* cell : panel.GetMilestoneItems()) {
            std::string state = cell->IsCompleted() ? "completed" : cell->IsCurrent() ? "current" : "future";
            cells.push_back(std::to_string(cell->GetMilestone()->levelsRequired) + " " + state);
        }
        return cells;
    }
};

// With a streak of 8 the milestones 3, 5 and 7 are reached, so the row starts at 7 and runs on to
// 15. With 0 or 2 none is reached, so it starts at 3 and stops after five cells, leaving 15 out. A
// cell is current only if the very next win reaches it: 2 + 1 = 3 is, but 8 + 1 = 9 is short of
// 10.
TEST_F(StreakDisplayPanelTest, TheRowStartsAtTheLastReachedMilestoneWhenThePanelIsBuilt) {
    const struct {
        int streak;
        std::vector<std::string> cells;
    } cases[] = {
        {8, {"7 completed", "10 future", "12 future", "15 future"}},
        {0, {"3 future", "5 future", "7 future", "10 future", "12 future"}},
        {2, {"3 current", "5 future", "7 future", "10 future", "12 future"}},
    };
    UseMilestones({3, 5, 7, 10, 12, 15});
    for (const auto& c : cases) {
        WinStreakData::SetCurrentStreak(c.streak);
        StreakDisplayPanel* panel = MakePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Cells(*panel), c.cells) << c.streak;
        // Each case needs a new panel, because the start of the row is chosen when the panel is
        // built.
        world().DestroyNow(&panel->Owner());
    }
}

TEST_F(StreakDisplayPanelTest, TheTextsNameTheNextMilestoneAndTheCellsFollowTheStreak) {
    UseMilestones({3, 5});
    WinStreakData::SetCurrentStreak(4);
    StreakDisplayPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Cells(*panel), (std::vector<std::string>{"3 completed", "5 current"}));
    // The first milestone above 4 is 5, so one win is missing and the bar stands at 4 / 5 = 0.8.
    EXPECT_EQ(panel->progressText->text, "4/5");
    EXPECT_EQ(panel->nextMilestoneText->text, "1 more wins to unlock Milestone 5");
    EXPECT_FLOAT_EQ(panel->progressBar->Value(), 0.8f);
    WinStreakMilestoneItem* five = panel->GetMilestoneItemForLevel(5);
    EXPECT_TRUE(five->IsPulsing());
    EXPECT_TRUE(five->glowEffect->ActiveSelf());
    EXPECT_EQ(five->winNumberText->text, "WIN 5");
    // ConfigWith gives each milestone as many coins as its level, hence 5 here.
    EXPECT_EQ(five->rewardText->text, "+5");

    // The win takes the streak from 4 to 5. The 9 is the level being played and has no part in the
    // count.
    streak->OnLevelStart(9);
    streak->OnLevelComplete(9, false);
    // No frame is stepped after the win, so the cells and texts must change within the call.
    // `five` is still used below, so the row has to update its cells and not replace them.
    EXPECT_EQ(Cells(*panel), (std::vector<std::string>{"3 completed", "5 completed"}));
    EXPECT_EQ(panel->progressText->text, "MAX");
    EXPECT_EQ(panel->nextMilestoneText->text, "All milestones unlocked!");
    EXPECT_FALSE(five->glowEffect->ActiveSelf());
    EXPECT_TRUE(five->completedEffect->ActiveSelf());

    streak->OnLevelStart(10);
    streak->OnLevelFailed(10, false); // the lost streak makes every cell future again
    EXPECT_EQ(Cells(*panel), (std::vector<std::string>{"3 future", "5 future"}));
}

TEST_F(StreakDisplayPanelTest, ACellPulsesOnceHoweverOftenItIsRefreshedAndEndsAtItsOwnScale) {
    UseMilestones({3, 5});
    WinStreakData::SetCurrentStreak(4);
    StreakDisplayPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    StepSeconds(1.0f); // the cells' entrance is over
    WinStreakMilestoneItem* five = panel->GetMilestoneItemForLevel(5);
    // Five refreshes 0.13 s apart cover 0.65 s of pulsing. Pulses stacked on each other, or
    // started from an already enlarged cell, would push the scale beyond the limit checked below.
    for (int i = 0; i < 5; ++i) {
        panel->RefreshDisplay();
        StepSeconds(0.13f);
    }
    EXPECT_TRUE(five->IsPulsing());
    const float pulsed = five->GetTransform().LocalScale().x;
    EXPECT_LE(std::abs(pulsed - 1.0f), 0.1f + 1e-4f); // within one pulse's strength
    streak->OnLevelStart(9);
    streak->OnLevelComplete(9, false);
    StepSeconds(2.5f); // the completion and the celebration (0.7 s, then a 1 s settle) end
    EXPECT_FALSE(five->IsPulsing());
    EXPECT_FLOAT_EQ(five->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(StreakDisplayPanelTest, RewardAmountsReadInThousands) {
    // Amounts from 1000 up are divided by 1000 and the remainder is dropped, not rounded: 1500
    // gives 1k and 2500 gives 2k. 999 stays as it is.
    const struct {
        int amount;
        const char* text;
    } cases[] = {{999, "999"}, {1000, "1k"}, {1500, "1k"}, {2500, "2k"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(WinStreakMilestoneItem::GetFormattedRewardAmount(c.amount), c.text) << c.amount;
    // Unlike the milestones from ConfigWith, this one gets no reward added.
    WinStreakMilestone empty = WinStreakMilestone::CreateDefault(6);
    auto* cell = world().CreateObject("Cell")->AddComponent<WinStreakMilestoneItem>();
    cell->rewardText = world().CreateObject("Text")->AddComponent<engine::Text>();
    cell->Setup(empty, 6, 4);
    EXPECT_EQ(cell->rewardText->text, "No Reward");
    EXPECT_FALSE(cell->IsCurrent()); // 6 is not the very next win after 4
    EXPECT_FALSE(cell->IsCompleted());
}

TEST_F(StreakDisplayPanelTest, TheNumberGlowsAndPulsesOnlyWhileTheStreakIsAboveZero) {
    StreakDisplayPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    StreakDisplay* number = panel->GetStreakDisplay();
    StepSeconds(0.5f);
    EXPECT_EQ(number->streakNumberText->text, "0");
    EXPECT_FALSE(number->glowEffect->ActiveSelf());
    EXPECT_FALSE(number->IsPulsing());

    // The number is called directly, without saving a streak or raising an event, so only this
    // call can start the glow.
    number->UpdateStreakDisplay(1);
    auto* group = number->glowEffect->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    StepSeconds(0.15f);
    // The wide range leaves room for easing and for frame rounding around the middle of the fade.
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f); // halfway through a 0.3 s fade in
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(number->IsPulsing());
}

TEST_F(StreakDisplayPanelTest, WithoutALabelTheNumberSaysWinStreak) {
    // This number stands alone with nothing but its text set. The one in the authored panel shows
    // bare digits.
    auto* number = world().CreateObject("Number")->AddComponent<StreakDisplay>();
    number->streakNumberText = world().CreateObject("Text")->AddComponent<engine::Text>();
    number->UpdateStreakDisplay(4);
    EXPECT_EQ(number->streakNumberText->text, "WIN STREAK 4");
}

TEST_F(StreakDisplayPanelTest, AChangeDuringABounceIsShownWhenTheBounceEnds) {
    StreakDisplayPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    StreakDisplay* number = panel->GetStreakDisplay();
    // The saved streak stays at 2 for the whole test, so the 3 and 4 seen later can only come from
    // the OnStreakChanged calls.
    WinStreakData::SetCurrentStreak(2);
    number->UpdateStreakDisplay(2);
    StepSeconds(0.5f);
    number->OnStreakChanged(3);
    EXPECT_TRUE(number->IsAnimating());
    // The squeeze ends at 0.075 s and the growth at 0.275 s. At 0.2 s the old number is still up,
    // at 0.3 s the new one has replaced it, and the settle lasts until 0.5 s.
    StepSeconds(0.2f); // squeezing (0.075 s) and growing (0.2 s)
    EXPECT_EQ(number->streakNumberText->text, "2");
    number->OnStreakChanged(4); // during the bounce
    StepSeconds(0.1f);
    EXPECT_EQ(number->streakNumberText->text, "3");
    StepSeconds(0.3f); // the settle (0.225 s) ends
    // The 4 that came during the bounce is put up as the bounce ends and starts no second one, so
    // nothing is moving at 0.6 s.
    EXPECT_FALSE(number->IsAnimating());
    EXPECT_EQ(number->streakNumberText->text, "4");
    EXPECT_EQ(number->GetDisplayedStreak(), 4);
}

class StreakDisplayPanelWithoutSettingsTest : public WinStreakTestWorld {
protected:
    void SetUp() override {
        // The base SetUp reads this flag, so it has to be cleared before that call.
        startManager = false;
        WinStreakTestWorld::SetUp();
    }
};

TEST_F(StreakDisplayPanelWithoutSettingsTest, APanelWhoseManagerHasNoSettingsBuildsNoCellsAndShowsZero) {
    // The root settings are copied and the copy is changed, which leaves the loaded settings
    // object as it was. The manager must start after the swap, because it takes its settings from
    // the root when it starts.
    auto root =
        std::make_shared<RerozEvavLiveOps::Config::RerozEvavLiveOpsConfig>(*manager->rerozEvavLiveOpsConfig);
    root->winStreakConfig = nullptr;
    manager->rerozEvavLiveOpsConfig = root;
    StartManager();
    engine::RectTransform* canvas = MakeCanvas("Canvas");
    engine::SceneObject* object =
        world().Instantiate(*LoadTemplate("LiveOps/WinStreak/StreakDisplayPanel"), &canvas->GetTransform());
    StepFrames(2);
    auto* panel = object->GetComponent<StreakDisplayPanel>();
    EXPECT_TRUE(panel->IsInitialized());
    EXPECT_TRUE(panel->GetMilestoneItems().empty());
    // With no milestones there is no next one either, so the text is the same as after the last
    // milestone, while the bar stays empty.
    EXPECT_EQ(panel->progressText->text, "MAX");
    EXPECT_FLOAT_EQ(panel->progressBar->Value(), 0.0f);
}

} // namespace
