/*
 * Drives the win-streak manager through its level hooks and checks both what it raises and what it
 * saves. A test puts the saved state in place through WinStreakData or by winning levels, starts
 * recording, calls the hooks, and compares the recorded event texts and the saved values. Events
 * raised before RecordEvents are not in the list, so the place of that call is part of each
 * expectation. Restart stands for closing and reopening the app, with the saved data as the link
 * between the two runs. Further fixtures cover a missing item manager, a missing panel manager and
 * unusual settings.
 */
#include "liveops/winstreak/WinStreakTestWorld.h"

#include "liveops/items/DefaultItemHandler.h"
#include "liveops/panels/RerozEvavLiveOpsConfig.h"
#include "liveops/winstreak/DefaultItemHandler.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

using RerozEvavLiveOps::WinStreak::Models::WinStreakResetCondition;

namespace {

class WinStreakManagerTest : public WinStreakTestWorld {
protected:
    // Wins levels first..last, each started and completed.
    void Win(int first, int last) {
        // Each win goes through both hooks, so it raises a visibility event at the start and a
        // completed event at the end, besides any streak events.
        for (int level = first; level <= last; ++level) {
            streak->OnLevelStart(level);
            streak->OnLevelComplete(level, false);
        }
    }
};

TEST_F(WinStreakManagerTest, TheAuthoredSettingsAreTakenFromTheRootSettingsAndValid) {
    ASSERT_NE(streak->Config(), nullptr);
    EXPECT_TRUE(streak->IsInitialized());
    // The later tests lean on these authored values: indexes 0 to 3 stand for levels 3, 5, 7 and
    // 10, and the streak first appears at level 5.
    EXPECT_EQ(streak->Config()->GetMilestoneLevels(), (std::vector<int>{3, 5, 7, 10}));
    EXPECT_EQ(streak->Config()->firstAppearanceLevel, 5);
    EXPECT_EQ(streak->Config()->resetCondition, WinStreakResetCondition::Both);
    ASSERT_EQ(streak->Config()->GetMilestone(1)->rewards.size(), 2u);
    EXPECT_EQ(streak->Config()->GetMilestone(1)->rewards[1].registryItemId, "Hammer");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(WinStreakManagerTest, ReachingTheTopMilestoneRaisesItsEventsInOrderAndClaimsItOnce) {
    // Nine wins claim indexes 0 to 2 before recording starts, so the list below holds just the
    // tenth win.
    Win(1, 9);
    RecordEvents();
    Win(10, 10);
    // The order is a contract for listeners: the highest value is raised before the change, the
    // milestone is announced before its items are granted, the rewards summary follows the items,
    // and the level's completion comes last.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "visible", "highest 10", "changed 10", "reached 10 Unstoppable", "item coins x1000",
                          "item time x30", "rewards Unstoppable: coins x1000 time x30", "completed 10"}));
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "0,1,2,3");

    // Past the top every win grants the top rewards again, without a claim of its own.
    events.clear();
    // Completed without a start, so no visibility event appears. The items are granted again, but
    // the "rewards" event that goes with a recorded claim is absent.
    streak->OnLevelComplete(11, false);
    EXPECT_EQ(events, (std::vector<std::string>{"highest 11", "changed 11", "reached 10 Unstoppable",
                                                "item coins x1000", "item time x30", "completed 11"}));
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "0,1,2,3");
}

TEST_F(WinStreakManagerTest, EachMilestoneAStreakCrossesIsReachedOnceAsItIsCrossed) {
    RecordEvents();
    Win(1, 2);
    EXPECT_EQ(WinStreakData::CurrentStreak(), 2);
    // Drops the events of the first two wins so that the forced steps stand alone.
    events.clear();
    // Adding 3 to a streak of 2 goes through 3, 4 and 5 one at a time. Jumping straight to 5 would
    // pass over the milestone at 3, whose reward is expected here.
    streak->ForceAddToStreak(3);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "highest 3", "changed 3", "reached 3 First Streak", "item coins x100",
                          "rewards First Streak: coins x100", "highest 4", "changed 4", "highest 5",
                          "changed 5", "reached 5 Getting Better", "item coins x250", "item Hammer x1",
                          "rewards Getting Better: coins x250 Hammer x1"}));
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "0,1");
}

TEST_F(WinStreakManagerTest, AMilestoneCrossedAgainAfterAResetIsClaimedAgain) {
    Win(1, 3);
    streak->OnLevelStart(4);
    // A failure without a revive takes the streak from 3 to 0 and has to clear the claims too;
    // otherwise index 0 would still count as claimed and the second crossing would grant nothing.
    streak->OnLevelFailed(4, false);
    RecordEvents();
    // Play goes on at level 5 because a level at or below the last counted one adds nothing unless
    // replaying is allowed. Three wins bring the streak back to 3.
    Win(5, 7);
    const int claims =
        static_cast<int>(std::count(events.begin(), events.end(), "rewards First Streak: coins x100"));
    EXPECT_EQ(claims, 1);
    // One entry, not "0,0": the claim made before the reset is gone and the new one took its
    // place.
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "0");
    EXPECT_EQ(WinStreakData::HighestStreak(), 3);
}

TEST_F(WinStreakManagerTest, OnlyNewLevelsCountUnlessReplayingIsAllowed) {
    // Every row starts at streak 4 with level 12 as the last counted. Without replaying a level
    // must be above 12, so 12 and 7 add nothing and 13 does. With replaying 7 counts as well, and
    // the last counted level then moves back to 7.
    const struct {
        bool allowReplaying;
        int level;
        int streakAfter;
        int lastCountedAfter;
    } cases[] = {
        {false, 12, 4, 12}, {false, 7, 4, 12}, {false, 13, 5, 13}, {true, 7, 5, 7}, {true, 12, 5, 12},
    };
    for (const auto& c : cases) {
        // The only milestone is at 20, far above the streak of 5 reached here, so no claim or
        // reward interferes with the rows.
        auto config = ConfigWith({20});
        config->allowReplayingOldLevels = c.allowReplaying;
        streak->SetConfig(config);
        WinStreakData::SetCurrentStreak(4);
        WinStreakData::SetLastLevelCompleted(12);
        WinStreakData::SetTotalLevelsCompleted(9);
        // Clears the time first, so that the value checked below has to come from this row's
        // completion and not from an earlier one.
        WinStreakData::SetLastUpdateTime(engine::DateTime::MinValue());
        RecordEvents();
        streak->OnLevelStart(c.level);
        streak->OnLevelComplete(c.level, false);
        const bool counted = c.streakAfter == 5;
        EXPECT_EQ(WinStreakData::CurrentStreak(), c.streakAfter) << c.level;
        EXPECT_EQ(WinStreakData::LastLevelCompleted(), c.lastCountedAfter) << c.level;
        EXPECT_EQ(WinStreakData::TotalLevelsCompleted(), counted ? 10 : 9) << c.level;
        // Counted or not, the level has ended and the time of it is saved.
        EXPECT_TRUE(WinStreakData::IsCurrentLevelCompleted()) << c.level;
        EXPECT_EQ(WinStreakData::LastUpdateTime().ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-02 16:00:00");
        EXPECT_EQ(events.back(), "completed " + Num(c.level));
        StopRecording();
    }
}

TEST_F(WinStreakManagerTest, ASkipWithAnAdCountsOnlyWhenTheSettingsSaySoAndEndsTheLevelEitherWay) {
    // Level 8 lies above the last counted 7, so the setting alone decides: the streak goes to 3 or
    // stays at 2, while the level is marked as ended in both runs.
    for (bool countSkip : {true, false}) {
        auto config = ConfigWith({20});
        config->countSkipLevelWithAd = countSkip;
        streak->SetConfig(config);
        WinStreakData::SetCurrentStreak(2);
        WinStreakData::SetLastLevelCompleted(7);
        streak->OnLevelStart(8);
        streak->OnSkipLevelWithAd(8);
        EXPECT_EQ(WinStreakData::CurrentStreak(), countSkip ? 3 : 2) << countSkip;
        EXPECT_EQ(WinStreakData::LastLevelCompleted(), countSkip ? 8 : 7) << countSkip;
        EXPECT_TRUE(WinStreakData::IsCurrentLevelCompleted()) << countSkip;
        EXPECT_FALSE(streak->IsInLevel());
    }
}

TEST_F(WinStreakManagerTest, AFailureResetsTheStreakAsTheResetConditionSays) {
    // Under Both a revive spares the streak, and under KillApp a plain failure does as well. A
    // reset raises "changed 0" before "lost" and adds one to the reset count. A streak already at
    // 0 is not reset again: no events, and the count stays at 1.
    const struct {
        WinStreakResetCondition condition;
        bool usedRevive;
        int streakBefore;
        int streakAfter;
        int timesResetAfter;
        std::vector<std::string> events;
    } cases[] = {
        {WinStreakResetCondition::Both, true, 4, 4, 1, {}},
        {WinStreakResetCondition::KillApp, false, 4, 4, 1, {}},
        {WinStreakResetCondition::FailLevel, false, 4, 0, 2, {"changed 0", "lost"}},
        {WinStreakResetCondition::Both, false, 4, 0, 2, {"changed 0", "lost"}},
        {WinStreakResetCondition::Both, false, 0, 0, 1, {}},
    };
    for (const auto& c : cases) {
        auto config = ConfigWith({3, 5});
        config->resetCondition = c.condition;
        streak->SetConfig(config);
        WinStreakData::SetCurrentStreak(c.streakBefore);
        WinStreakData::SetHighestStreak(6);
        WinStreakData::SetTimesReset(1);
        streak->OnLevelStart(4);
        // Recording starts after OnLevelStart to keep its visibility event out of the expected
        // lists.
        RecordEvents();
        streak->OnLevelFailed(4, c.usedRevive);
        EXPECT_EQ(WinStreakData::CurrentStreak(), c.streakAfter);
        EXPECT_EQ(WinStreakData::TimesReset(), c.timesResetAfter);
        // A reset touches the current streak but never the record of the highest one.
        EXPECT_EQ(WinStreakData::HighestStreak(), 6);
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(WinStreakData::IsCurrentLevelCompleted());
        EXPECT_EQ(streak->CurrentLevel(), 4);
        StopRecording();
    }
}

TEST_F(WinStreakManagerTest, AnAppClosedDuringALevelLosesTheStreakAtTheNextStartUnderKillAppOrBoth) {
    const struct {
        WinStreakResetCondition condition;
        int streakAfterRestart;
    } cases[] = {
        {WinStreakResetCondition::KillApp, 0},
        {WinStreakResetCondition::Both, 0},
        {WinStreakResetCondition::FailLevel, 4},
    };
    for (const auto& c : cases) {
        auto config = ConfigWith({3, 5});
        config->resetCondition = c.condition;
        streak->SetConfig(config);
        WinStreakData::SetCurrentStreak(4);
        WinStreakData::SetTimesReset(0);
        // A start with no end before the restart is what an app closed during a level leaves in
        // the saved data.
        streak->OnLevelStart(6);
        Restart(config);
        EXPECT_TRUE(streak->IsInitialized());
        EXPECT_EQ(WinStreakData::CurrentStreak(), c.streakAfterRestart);
        // The loss is counted as one reset under KillApp and Both; FailLevel keeps the streak of 4
        // and counts none.
        EXPECT_EQ(WinStreakData::TimesReset(), c.streakAfterRestart == 0 ? 1 : 0);
    }
}

TEST_F(WinStreakManagerTest, ALevelThatEndedKeepsTheStreakAcrossARestart) {
    // Three ways to end a level: a win adds one to the streak of 4, while a failure after a revive
    // and an uncounted skip leave it at 4. What matters after the restart is that the level ended,
    // not how.
    const struct {
        const char* end;
        int streakAfterRestart;
    } cases[] = {{"won", 5}, {"failed after a revive", 4}, {"skipped without counting", 4}};
    for (const auto& c : cases) {
        auto config = ConfigWith({3, 5});
        config->countSkipLevelWithAd = false;
        config->allowReplayingOldLevels = true;
        streak->SetConfig(config);
        WinStreakData::SetCurrentStreak(4);
        streak->OnLevelStart(6);
        if (std::string(c.end) == "won") streak->OnLevelComplete(6, false);
        if (std::string(c.end) == "failed after a revive") streak->OnLevelFailed(6, true);
        if (std::string(c.end) == "skipped without counting") streak->OnSkipLevelWithAd(6);
        Restart(config);
        EXPECT_EQ(WinStreakData::CurrentStreak(), c.streakAfterRestart) << c.end;
        // A host may run the check again; the level still ended.
        streak->CheckToResetStreakByLevelNotComplete();
        EXPECT_EQ(WinStreakData::CurrentStreak(), c.streakAfterRestart) << c.end;
    }
}

TEST_F(WinStreakManagerTest, TheStreakAppearsForGoodFromTheFirstStartAtTheAppearanceLevel) {
    RecordEvents();
    // After the start at level 5 the saved appearance decides, not the level: level 2 lies below
    // the threshold and is still visible.
    const struct {
        int level;
        const char* visibility;
        bool appeared;
    } steps[] = {{3, "hidden", false}, {5, "visible", true}, {2, "visible", true}, {9, "visible", true}};
    for (const auto& step : steps) {
        events.clear();
        streak->OnLevelStart(step.level);
        EXPECT_EQ(events, (std::vector<std::string>{step.visibility})) << step.level;
        EXPECT_EQ(WinStreakData::HasAppeared(), step.appeared) << step.level;
    }
    // The level of the first appearance is recorded once; the later starts at 2 and 9 do not
    // overwrite it.
    EXPECT_EQ(WinStreakData::FirstAppearanceLevel(), 5);
}

TEST_F(WinStreakManagerTest, ProgressIsTheStreakAgainstTheTopMilestone) {
    WinStreakData::SetCurrentStreak(15);
    // The two getters differ past the top: with the highest milestone at 10, a streak of 15 is
    // capped to 1.0 by CurrentProgress and reads 1.5 from GetCurrentProgress.
    EXPECT_FLOAT_EQ(streak->CurrentProgress(), 1.0f);
    EXPECT_FLOAT_EQ(streak->GetCurrentProgress(), 1.5f);
    WinStreakData::SetCurrentStreak(4);
    // Measured against the top milestone, 4/10, and not against the next one, which would give
    // 4/5.
    EXPECT_FLOAT_EQ(streak->CurrentProgress(), 0.4f);
    EXPECT_EQ(streak->GetNextMilestone()->levelsRequired, 5);
    EXPECT_EQ(streak->GetCurrentMilestone()->levelsRequired, 3);
    // Without milestones there is nothing to progress to.
    streak->SetConfig(ConfigWith({}));
    EXPECT_FLOAT_EQ(streak->CurrentProgress(), 0.0f);
    EXPECT_FLOAT_EQ(streak->GetCurrentProgress(), 0.0f);
    EXPECT_EQ(streak->GetNextMilestone(), nullptr);
}

TEST_F(WinStreakManagerTest, UnclaimedMilestonesAreTheReachedOnesNotYetRecorded) {
    WinStreakData::SetCurrentStreak(7);
    // Streak 7 reaches levels 3, 5 and 7; index 0 is level 3 and already claimed, which leaves 5
    // and 7.
    WinStreakData::SetClaimedMilestones("0");
    std::vector<int> levels;
    for (const WinStreakMilestone* m : streak->GetUnclaimedMilestones())
        levels.push_back(m->levelsRequired);
    EXPECT_EQ(levels, (std::vector<int>{5, 7}));
}

TEST_F(WinStreakManagerTest, AClaimOutOfReachFailsAndRecordsNothing) {
    WinStreakData::SetCurrentStreak(4);
    // The list starts with an entry in it, so finding it empty afterwards proves that a failed
    // claim clears what the caller passed in.
    std::vector<TRXItemConfig> granted{TRXItemConfig("coins", 1, "")};
    EXPECT_FALSE(streak->TryClaimMilestoneRewards(1, granted));
    EXPECT_TRUE(granted.empty());
    // Indexes run from 0 to 3, so -1 and 4 are refused as out of range, whereas index 1 above
    // exists but needs a streak of 5.
    EXPECT_FALSE(streak->TryClaimMilestoneRewards(-1, granted));
    EXPECT_FALSE(streak->TryClaimMilestoneRewards(4, granted));
    // Level 3 is within reach of the streak of 4, so this claim succeeds and is the only one
    // recorded.
    EXPECT_TRUE(streak->TryClaimMilestoneRewards(0, granted));
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "0");
}

TEST_F(WinStreakManagerTest, TheWinStreaksOwnHandlerServesTheTypeDefaultUnderADistinctName) {
    using WinStreakDefault = RerozEvavLiveOps::WinStreak::Managers::DefaultItemHandler;
    // Two handler classes share the name DefaultItemHandler in different namespaces, so the
    // win-streak one is registered under a longer name. The type check below makes sure the short
    // name still belongs to the general handler.
    ASSERT_NE(engine::Registry::Instance().Find("WinStreakDefaultItemHandler"), nullptr);
    EXPECT_EQ(engine::Registry::Instance().Find("DefaultItemHandler")->type,
              std::type_index(typeid(RerozEvavLiveOps::Models::DefaultItemHandler)));
    auto* handler = items->GetItemHandlerByItemId("Default");
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(dynamic_cast<WinStreakDefault*>(handler), nullptr);
    EXPECT_EQ(handler->ClassName(), "WinStreakDefaultItemHandler");
    EXPECT_EQ(items->GetItemHandlerByItemId("")->ClassName(), "DefaultItemHandler");
    RerozEvavLiveOps::Models::ItemClaimResult result;
    // The item id is arbitrary: this handler grants what it is given and, in the display info,
    // shows the id as the name and the amount as plain text.
    EXPECT_TRUE(handler->TryClaimItem(TRXItemConfig("anything", 3, ""), result));
    EXPECT_EQ(result.Message, "Item granted successfully");
    const TRXItemConfig item("anything", 3, "");
    auto info = handler->GetDisplayInfo(&item);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->DisplayName, "anything");
    EXPECT_EQ(info->Description, "Default item");
    EXPECT_EQ(info->FormattedAmount, "3");
    EXPECT_FALSE(info->IsOwned);
}

// Without a published manager, or with a manager whose settings fail, the rules hold back.
class WinStreakWithoutItemsTest : public WinStreakTestWorld {};

TEST_F(WinStreakWithoutItemsTest, WithoutAnItemManagerNoMilestoneIsClaimedOrRecorded) {
    // The item manager goes away before the milestone is crossed, so the third win reaches level 3
    // with nobody to grant its rewards.
    world().DestroyNow(&items->Owner());
    RecordEvents();
    WinStreakData::SetCurrentStreak(2);
    streak->OnLevelStart(3);
    streak->OnLevelComplete(3, false);
    EXPECT_EQ(WinStreakData::CurrentStreak(), 3);
    // The milestone is still announced, but no item or rewards events follow. Nothing is recorded
    // as claimed either, so the player does not lose a reward that was never handed out.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "highest 3", "changed 3", "reached 3 First Streak",
                                                "completed 3"}));
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "");
    EXPECT_TRUE(log.Contains("No ItemManager", engine::LogLevel::Warning));
}

// Built on the plain TestWorld, so the manager under test is created by hand and finds no panel
// manager to take settings from.
class WinStreakWithoutPanelManagerTest : public TestWorld {};

TEST_F(WinStreakWithoutPanelManagerTest, WithoutAPanelManagerTheFeatureIsOffWithAWarning) {
    using RerozEvavLiveOps::WinStreak::Managers::WinStreakManager;
    using RerozEvavLiveOps::WinStreak::Models::WinStreakData;
    auto* manager = world().CreateObject("WinStreakManager")->AddComponent<WinStreakManager>();
    // One frame lets the new component start, which is when it looks for its settings and logs the
    // warning.
    StepFrames(1);
    EXPECT_TRUE(log.Contains("[WinStreakManager] No TarvoGuiManager", engine::LogLevel::Warning));
    EXPECT_FALSE(manager->IsFeatureEnabled());
    EXPECT_FALSE(manager->IsInitialized());
    manager->OnLevelStart(6);
    manager->OnLevelComplete(6, false);
    manager->ForceAddToStreak(2);
    EXPECT_FALSE(WinStreakData::IsCurrentLevelCompleted());
    // The 2 comes from ForceAddToStreak alone, which works even with the feature off. The
    // completed level added nothing, as the untouched last level shows.
    EXPECT_EQ(WinStreakData::CurrentStreak(), 2);
    EXPECT_EQ(WinStreakData::LastLevelCompleted(), 0);
    EXPECT_FLOAT_EQ(manager->CurrentProgress(), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetCurrentProgress(), 0.0f);
    EXPECT_EQ(manager->HighestMilestoneLevel(), 0);
    EXPECT_TRUE(manager->GetUnclaimedMilestones().empty());
    EXPECT_EQ(manager->GetNextMilestone(), nullptr);
    EXPECT_FALSE(manager->ShouldShowWinStreak());
}

class WinStreakSettingsTest : public WinStreakTestWorld {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, so that each test can prepare saved data or
        // settings and then call StartManager itself.
        startManager = false;
        WinStreakTestWorld::SetUp();
    }
};

TEST_F(WinStreakSettingsTest, SettingsThatFailValidationSkipTheStartUpCheckButNotTheHooks) {
    WinStreakData::SetCurrentStreak(4); // a level was left running: the in-level flag reads false
    // Two milestones at level 5 fail validation. The start-up check for an unfinished level is
    // then skipped, so the streak of 4 stays, and the win afterwards still raises it to 5.
    StartManager(ConfigWith({5, 5}));
    EXPECT_TRUE(log.Contains("WinStreakConfig: Duplicate milestone levels found", engine::LogLevel::Warning));
    EXPECT_FALSE(streak->IsInitialized());
    EXPECT_EQ(WinStreakData::CurrentStreak(), 4);
    streak->OnLevelStart(6);
    streak->OnLevelComplete(6, false);
    EXPECT_EQ(WinStreakData::CurrentStreak(), 5);
}

TEST_F(WinStreakSettingsTest, ADisabledFeatureIsInitializedAndDoesNothing) {
    // A disabled config is valid even without milestones, so the manager counts as initialized
    // while its hooks raise no events and save no level end.
    auto config = ConfigWith({});
    config->enabled = false;
    StartManager(config);
    EXPECT_TRUE(streak->IsInitialized());
    RecordEvents();
    streak->OnLevelStart(6);
    streak->OnSkipLevelWithAd(6);
    streak->OnLevelFailed(6, false);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(WinStreakData::IsCurrentLevelCompleted());
    std::vector<TRXItemConfig> granted;
    EXPECT_FALSE(streak->TryClaimMilestoneRewards(0, granted));
}

TEST_F(WinStreakSettingsTest, RootSettingsWithoutWinStreakSettingsTurnTheFeatureOffWithAWarning) {
    // The root settings are copied and the copy is changed and swapped in, which leaves the loaded
    // object as it was. This comes before StartManager, because the manager takes its settings
    // when it starts.
    auto root =
        std::make_shared<RerozEvavLiveOps::Config::RerozEvavLiveOpsConfig>(*manager->rerozEvavLiveOpsConfig);
    root->winStreakConfig = nullptr;
    manager->rerozEvavLiveOpsConfig = root;
    StartManager();
    EXPECT_TRUE(log.Contains("name no win-streak settings", engine::LogLevel::Warning));
    EXPECT_FALSE(streak->IsFeatureEnabled());
}

TEST_F(WinStreakSettingsTest, OnlyTheFirstManagerIsPublishedAndALaterOneTakesNoSettings) {
    StartManager();
    WinStreakManager* first = streak;
    // Created while the first manager is alive, so it is not published and its config stays null.
    auto* second = world().CreateObject("Second")->AddComponent<WinStreakManager>();
    StepFrames(1);
    EXPECT_EQ(WinStreakManager::Instance(), first);
    EXPECT_EQ(second->Config(), nullptr);
    world().DestroyNow(&first->Owner());
    // The second manager does not move up when the published one is destroyed; callers must be
    // ready for a null Instance.
    EXPECT_EQ(WinStreakManager::Instance(), nullptr);
}

} // namespace
