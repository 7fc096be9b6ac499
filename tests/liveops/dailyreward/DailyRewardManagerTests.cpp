/*
 * Exercises the daily reward manager from saved state to claim: detecting a new day, moving or
 * restarting the streak, offering recovery, ending cycles, claiming days and milestones, and
 * deciding on the popup. A test usually saves a past state, sets the clock, creates or restarts
 * the manager and then compares both the stored data and the events raised. Settings that affect
 * the processing must be changed before Initialize, because that call handles the new day
 * immediately. The streak picks the day's reward, while a separate progress counter decides on
 * milestones.
 */
#include "DailyRewardWorld.h"

#include "liveops/dailyreward/PopupDailyReward.h"
#include "liveops/items/DefaultItemHandler.h"

#include <string>
#include <vector>

using engine::DateTime;
using RerozEvavLiveOps::UI::PopupDailyReward;

namespace {

// Turns each notification into a short text in one shared list, so a test can compare the order
// between different events as well as their values.
class DailyRewardManagerTest : public DailyRewardWorld {
protected:
    void SetUp() override {
        DailyRewardWorld::SetUp();
        // The events belong to the class and not to an instance, so these listeners keep recording
        // after a test replaces the manager.
        DailyRewardManager::OnStreakChanged.Add(
            [this](int s) { events.push_back("streak " + std::to_string(s)); });
        DailyRewardManager::OnRecoveryStatusChanged.Add(
            [this](bool on) { events.push_back(on ? "recovery on" : "recovery off"); });
        DailyRewardManager::OnDailyRewardAvailabilityChanged.Add(
            [this](bool on) { events.push_back(on ? "available" : "not available"); });
        DailyRewardManager::OnWeeklyCycleCompleted.Add([this](int done, int next) {
            events.push_back("cycle " + std::to_string(done) + "->" + std::to_string(next));
        });
        DailyRewardManager::OnClaimItemConfig.Add([this](const TRXItemConfig& item) {
            events.push_back("item " + item.registryItemId + " x" + std::to_string(item.amount));
        });
        DailyRewardManager::OnDailyRewardClaimed.Add([this](const std::vector<TRXItemConfig>& items) {
            events.push_back("claimed " + std::to_string(items.size()));
        });
        DailyRewardManager::OnClaimMilestone.Add([this](const MilestoneReward& m) {
            std::string text = "milestone " + std::to_string(m.dayThreshold);
            for (const auto& item : m.rewards)
                text += " " + item.registryItemId + " x" + std::to_string(item.amount);
            events.push_back(text);
        });
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// With no earlier date the counting mode makes no difference. The last claim date is set to the
// current time although nothing was claimed, since it also marks when the day was last processed.
TEST_F(DailyRewardManagerTest, TheFirstCheckEverStartsEveryModeAtDayOne) {
    for (CountingType mode :
         {CountingType::ConsecutiveLogins, CountingType::ResetOnSkip, CountingType::AllowSkipWithRecovery}) {
        DailyRewardData::ResetAllData();
        events.clear();
        NewManager();
        Configure([&](DailyRewardConfig& c) { c.countingType = mode; });
        daily->Initialize();
        EXPECT_EQ(DailyRewardData::CurrentStreak(), 1) << static_cast<int>(mode);
        EXPECT_EQ(DailyRewardData::MilestoneProgress(), 1);
        EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime(2026, 3, 2, 10, 0, 0));
        EXPECT_EQ(events, (Events{"streak 1", "available"}));
        EXPECT_TRUE(daily->IsRewardAvailable());
    }
}

// The next day begins after the reset time on the date following the last one. With a reset at
// 5:00 and a last date of 1 March 6:00, the limit is 2 March 5:00: 4:59 is too early and 5:01 is a
// new day. Hitting the limit exactly is not enough, but one tick more is.
TEST_F(DailyRewardManagerTest, ANewDayBeginsStrictlyAfterTheResetTime) {
    const struct {
        int resetHour, resetMinute;
        DateTime last, now;
        bool newDay;
    } cases[] = {
        {0, 0, DateTime(2026, 3, 1, 23, 59, 0), DateTime(2026, 3, 2, 0, 0, 0), false},
        {0, 0, DateTime(2026, 3, 1, 23, 59, 0), DateTime(2026, 3, 2, 0, 0, 0).AddTicks(1), true},
        {0, 0, DateTime(2026, 3, 2, 0, 0, 1), DateTime(2026, 3, 2, 23, 59, 59), false},
        {5, 0, DateTime(2026, 3, 1, 6, 0, 0), DateTime(2026, 3, 2, 4, 59, 0), false},
        {5, 0, DateTime(2026, 3, 1, 6, 0, 0), DateTime(2026, 3, 2, 5, 1, 0), true},
        // A last date before the reset time still waits for the next day's reset.
        {5, 0, DateTime(2026, 3, 1, 3, 0, 0), DateTime(2026, 3, 1, 5, 30, 0), false},
        {5, 30, DateTime(2026, 3, 1, 9, 0, 0), DateTime(2026, 3, 2, 5, 29, 0), false},
        {5, 30, DateTime(2026, 3, 1, 9, 0, 0), DateTime(2026, 3, 2, 5, 31, 0), true},
        {0, 0, DateTime::MinValue(), DateTime(2026, 3, 2, 0, 0, 0), true},
    };
    for (const auto& c : cases) {
        Configure([&](DailyRewardConfig& config) {
            config.resetHour = c.resetHour;
            config.resetMinute = c.resetMinute;
        });
        // Both dates are passed in, so the rows depend on the settings alone and not on the clock
        // or the saved state.
        EXPECT_EQ(daily->IsNewDay(c.now, c.last), c.newDay)
            << c.last.ToString() << " -> " << c.now.ToString() << " reset " << c.resetHour << ":"
            << c.resetMinute;
    }
}

// A gap of 2 means one missed day. Only the recovery mode holds the streak then, and with a gap of
// 3 it restarts as well. The milestone counter goes up when the streak continues and otherwise
// stays at 5; it does not fall back with the streak.
TEST_F(DailyRewardManagerTest, MissedDaysHoldOrRestartTheStreakByMode) {
    const struct {
        CountingType mode;
        int gap;
        int streak;
        bool recovery;
        int progress;
        Events events;
    } cases[] = {
        {CountingType::ConsecutiveLogins, 1, 6, false, 6, {"streak 6", "available"}},
        {CountingType::ConsecutiveLogins, 2, 1, false, 5, {"streak 1", "available"}},
        {CountingType::ConsecutiveLogins, 3, 1, false, 5, {"streak 1", "available"}},
        {CountingType::ResetOnSkip, 1, 6, false, 6, {"streak 6", "available"}},
        {CountingType::ResetOnSkip, 2, 1, false, 5, {"streak 1", "available"}},
        {CountingType::AllowSkipWithRecovery, 1, 6, false, 6, {"streak 6", "available"}},
        {CountingType::AllowSkipWithRecovery, 2, 5, true, 5, {"recovery on", "streak 5", "available"}},
        {CountingType::AllowSkipWithRecovery, 3, 1, false, 5, {"streak 1", "available"}},
    };
    for (const auto& c : cases) {
        DailyRewardData::ResetAllData();
        // The saved time is 10:00 and the new one 9:00, so a gap of 1 is just 23 hours. It still
        // counts as one day, because dates are compared and not elapsed hours.
        Saved(5, 5, DateTime(2026, 3, 2, 10, 0, 0));
        SetLocalTime(DateTime(2026, 3, 2 + c.gap, 9, 0, 0));
        NewManager();
        Configure([&](DailyRewardConfig& config) { config.countingType = c.mode; });
        // Cleared just before Initialize, so the list holds only what this round's processing
        // raises.
        events.clear();
        daily->Initialize();
        const std::string what = std::to_string(static_cast<int>(c.mode)) + " gap " + std::to_string(c.gap);
        EXPECT_EQ(DailyRewardData::CurrentStreak(), c.streak) << what;
        EXPECT_EQ(DailyRewardData::RecoveryAvailable(), c.recovery) << what;
        EXPECT_EQ(DailyRewardData::MilestoneProgress(), c.progress)
            << what << ": a restart keeps the counter";
        EXPECT_FALSE(DailyRewardData::ClaimedToday()) << what;
        EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime(2026, 3, 2 + c.gap, 9, 0, 0)) << what;
        EXPECT_EQ(events, c.events) << what;
    }
}

// The offer depends on the counting mode and the gap, so it appears even while recovery is
// switched off; the switch is checked when the streak is recovered. A refused attempt changes
// nothing and keeps the offer for the later one.
TEST_F(DailyRewardManagerTest, RecoveryAddsTheMissedDayOnlyWhenOfferedAndAllowed) {
    Saved(5, 5, DateTime(2026, 3, 2, 10, 0, 0));
    SetLocalTime(DateTime(2026, 3, 4, 9, 0, 0));
    NewManager();
    Configure([](DailyRewardConfig& c) {
        c.countingType = CountingType::AllowSkipWithRecovery;
        c.enableRecoveryWithAds = false;
    });
    daily->Initialize();
    ASSERT_TRUE(daily->IsRecoveryAvailable());
    events.clear();
    EXPECT_FALSE(daily->TryRecoverStreak()) << "recovery switched off in the settings";
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 5);
    EXPECT_TRUE(events.empty());

    Configure([](DailyRewardConfig& c) {
        c.countingType = CountingType::AllowSkipWithRecovery;
        c.enableRecoveryWithAds = true;
    });
    // Recovery raises the streak and the milestone counter together, both from 5 to 6, and uses up
    // the offer.
    EXPECT_TRUE(daily->TryRecoverStreak());
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 6);
    EXPECT_EQ(DailyRewardData::MilestoneProgress(), 6);
    EXPECT_FALSE(daily->IsRecoveryAvailable());
    EXPECT_EQ(events, (Events{"recovery off", "streak 6"}));
    EXPECT_FALSE(daily->TryRecoverStreak()) << "used once";
}

// The streak itself is not wrapped: it goes on to 8, and only the reward lookup returns to the
// first entry. The cycle event comes before the streak event.
TEST_F(DailyRewardManagerTest, TheWeeklyCycleStartsAgainAfterItsLastDay) {
    Saved(7, 7, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp();
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 8);
    EXPECT_EQ(events, (Events{"cycle 1->2", "streak 8", "available"}));
    // Compares addresses, so it must be the very entry in the list and not just an equal one.
    EXPECT_EQ(daily->Config()->GetDailyReward(8), &daily->Config()->dailyRewards[0]);

    TRXItemConfig granted;
    EXPECT_TRUE(daily->TryClaimDailyReward(granted));
    EXPECT_EQ(granted.registryItemId, "coins") << "day 1 of the cycle again";
    EXPECT_EQ(granted.amount, 100);
}

// The streak still moves on to 8, but the list ends at day 7, so there is no reward to offer.
// Level 5 is high enough for the popup, which leaves the absent reward as the reason for the
// refusal.
TEST_F(DailyRewardManagerTest, WithTheWeeklyCycleOffNothingIsOfferedAfterTheLastConfiguredDay) {
    Saved(7, 2, DateTime(2026, 3, 1, 20, 0, 0));
    NewManager();
    Configure([](DailyRewardConfig& c) { c.enableWeeklyCycle = false; });
    daily->Initialize();
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 8);
    EXPECT_EQ(events, (Events{"streak 8", "not available"})) << "no cycle event with the cycle off";
    EXPECT_FALSE(daily->IsRewardAvailable());
    EXPECT_FALSE(daily->CanClaimDailyReward());
    EXPECT_FALSE(daily->ShouldShowDailyRewardPopup(5));
    std::vector<TRXItemConfig> items;
    EXPECT_FALSE(daily->TryClaimAllDailyRewards(items));
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    daily->CheckToShowPopupDailyReward();
    EXPECT_EQ(PopupDailyReward::Instance(), nullptr) << "the calendar does not open with nothing to take";
}

// The counter goes from 28 to 0 and reaches 1 a day later. The claimed list is emptied at the same
// moment, so the milestones can be earned again, while the streak simply goes from 27 to 28.
TEST_F(DailyRewardManagerTest, TheMilestoneCounterStartsAgainTheDayAfterTheLastThreshold) {
    DailyRewardData::SetMilestoneClaimed(8);
    DailyRewardData::SetMilestoneClaimed(28);
    Saved(27, 28, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp();
    EXPECT_EQ(DailyRewardData::MilestoneProgress(), 0);
    EXPECT_EQ(DailyRewardData::ClaimedMilestones(), "");
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 28);
    SetLocalTime(DateTime(2026, 3, 3, 10, 0, 0));
    StartApp();
    EXPECT_EQ(DailyRewardData::MilestoneProgress(), 1);
}

TEST_F(DailyRewardManagerTest, ADayClaimGrantsEveryRewardOnceAndSavesTheDay) {
    Saved(4, 4, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp(); // day 5: 300 coins and 10 gems
    events.clear();
    // The claim happens hours after the start, which shows that the last claim date moves from the
    // processing time to the time of the claim.
    SetLocalTime(DateTime(2026, 3, 2, 18, 30, 0));
    // This local list hides the fixture's item manager of the same name.
    std::vector<TRXItemConfig> items;
    ASSERT_TRUE(daily->TryClaimAllDailyRewards(items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Gems(), 10);
    // Each item is announced on its own before the summary for the whole day.
    EXPECT_EQ(events, (Events{"item coins x300", "item gem x10", "claimed 2"}));
    EXPECT_TRUE(DailyRewardData::ClaimedToday());
    EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime(2026, 3, 2, 18, 30, 0));
    EXPECT_EQ(DailyRewardData::TotalLoginDays(), 1);
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 5) << "claims never move the streak";
    EXPECT_EQ(DailyRewardData::MilestoneProgress(), 5);
    EXPECT_FALSE(daily->IsRewardAvailable());

    events.clear();
    EXPECT_FALSE(daily->TryClaimAllDailyRewards(items)) << "already claimed today";
    // The list still held the two items of the first claim, so a refused claim has to empty it.
    EXPECT_TRUE(items.empty());
    TRXItemConfig one;
    EXPECT_FALSE(daily->TryClaimDailyReward(one));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Gems(), 10);

    StartApp();
    EXPECT_FALSE(daily->IsRewardAvailable()) << "the same day after a restart";
}

// A claim is saved only after something was granted, so a failed one leaves the day open. It is
// tried without an item manager and then with rewards the item manager does not accept.
TEST_F(DailyRewardManagerTest, AClaimThatGrantsNothingSavesNothing) {
    Saved(1, 1, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp(); // day 2: 5 gems
    events.clear();
    world().Destroy(&items->Owner());
    StepFrames(1);
    std::vector<TRXItemConfig> granted;
    EXPECT_FALSE(daily->TryClaimAllDailyRewards(granted)) << "no item manager";
    TRXItemConfig one;
    EXPECT_FALSE(daily->TryClaimDailyReward(one));
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    EXPECT_EQ(DailyRewardData::TotalLoginDays(), 0);
    EXPECT_EQ(Gems(), 0);
    // Without an item manager the queries still answer: an item counts as available and its amount
    // is shown as a plain number.
    EXPECT_TRUE(daily->IsItemAvailable(TRXItemConfig("character_skin", 1, "")));
    EXPECT_EQ(daily->GetItemDisplayInfo(TRXItemConfig("gem", 4, "")).FormattedAmount, "4");

    // A day whose every reward is invalid.
    items = world().CreateObject("ItemManager")->AddComponent<ItemManager>();
    StepFrames(1);
    // The saved streak of 1 has become 2, so today's rewards are those at index 1.
    Configure([](DailyRewardConfig& c) {
        c.dailyRewards[1].rewards = {TRXItemConfig("no_such_item", 3, ""), TRXItemConfig("", 1, "")};
    });
    EXPECT_FALSE(daily->TryClaimAllDailyRewards(granted));
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    EXPECT_TRUE(events.empty());
}

// The two moments are 01:00 and 21:00 UTC on 2 March. At +2 they are 03:00 and 23:00 of the same
// day; at +7 the second is 04:00 on 3 March; at -5 the first is 20:00 on 1 March.
TEST_F(DailyRewardManagerTest, ANewDayIsCountedInTheLocalZoneOfTheDevice) {
    // The last processing at 2026-03-02 01:00 UTC; the app is next opened 20 hours later.
    const struct {
        double zone;
        bool newDay;
    } cases[] = {{0, false}, {2, false}, {7, true}, {-5, true}, {9.5, true}};
    for (const auto& c : cases) {
        DailyRewardData::ResetAllData();
        // The zone is a fraction in hours, so 9.5 becomes 34200 seconds.
        wallClock().SetUtcOffsetSeconds(static_cast<int>(c.zone * 3600));
        wallClock().SetNowUnixSeconds(1772413200.0); // 2026-03-02 01:00:00 UTC
        StartApp();
        ASSERT_EQ(DailyRewardData::CurrentStreak(), 1);
        wallClock().SetNowUnixSeconds(1772413200.0 + 20 * 3600);
        StartApp();
        EXPECT_EQ(DailyRewardData::CurrentStreak(), c.newDay ? 2 : 1) << "UTC" << c.zone;
    }
}

TEST_F(DailyRewardManagerTest, ReachedMilestonesAreClaimedOnceWithTheBackupOfAnOwnedItem) {
    class OwnsEverything : public RerozEvavLiveOps::Models::DefaultItemHandler {
    public:
        std::string ItemId() const override { return "character_skin"; }
        // With this answer the claim does not hand out the skin but grants 500 coins in its place.
        bool CheckItemOwnership(const TRXItemConfig&) const override { return false; }
    };
    items->RegisterCustomHandler("character_skin", std::make_shared<OwnsEverything>());
    Configure([](DailyRewardConfig& c) {
        // The milestone settings are copied before the edit, so the object they came from keeps
        // its own rewards.
        auto milestones = std::make_shared<MilestoneRewardConfig>(*c.milestoneRewardConfig);
        milestones->milestoneRewards[0].rewards = {TRXItemConfig("character_skin", 1, "")};
        c.milestoneRewardConfig = milestones;
    });
    // A counter of 9 is past the threshold of 8 but short of 15, which gives one available
    // milestone and a refusal for the next.
    Saved(9, 9, DateTime(2026, 3, 1, 20, 0, 0));
    ASSERT_EQ(daily->GetAvailableMilestones().size(), 1u);
    std::vector<TRXItemConfig> granted;
    EXPECT_FALSE(daily->TryClaimAllMilestoneRewards(15, granted)) << "not reached";
    ASSERT_TRUE(daily->TryClaimAllMilestoneRewards(8, granted));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].registryItemId, "coins");
    EXPECT_EQ(granted[0].amount, 500);
    // The event carries what was really granted, not the reward named in the settings.
    EXPECT_EQ(events, (Events{"milestone 8 coins x500"}));
    EXPECT_EQ(DailyRewardData::ClaimedMilestones(), "8");
    EXPECT_FALSE(daily->TryClaimAllMilestoneRewards(8, granted)) << "claimed once";
    EXPECT_TRUE(daily->GetAvailableMilestones().empty());
    EXPECT_FALSE(daily->ShouldShowDailyRewardPopup(3)) << "claimed today and no milestone left";
}

// A reward is available after the start, so the level alone decides: 0 is refused and 1 accepted.
TEST_F(DailyRewardManagerTest, ThePopupIsOfferedFromTheMinimumLevelOnly) {
    StartApp();
    EXPECT_FALSE(daily->ShouldShowDailyRewardPopup(0));
    EXPECT_TRUE(daily->ShouldShowDailyRewardPopup(1));
}

// Three separate causes keep the manager uninitialized, each with its own log line: no settings,
// settings without milestones, and no panel manager to take the settings from. The first case also
// checks that the saved streak stays untouched.
TEST_F(DailyRewardManagerTest, MissingSettingsLeaveTheFeatureOff) {
    daily->SetConfig(nullptr);
    daily->Initialize();
    EXPECT_FALSE(daily->IsInitialized());
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 0);
    EXPECT_TRUE(log.Contains("[DailyRewardManager] Settings missing; the daily reward stays off"));

    auto noMilestones = std::make_shared<DailyRewardConfig>();
    daily->SetConfig(noMilestones);
    daily->Initialize();
    EXPECT_FALSE(daily->IsInitialized());
    EXPECT_TRUE(log.Contains("[DailyRewardManager] The DailyRewardConfig names no MilestoneRewardConfig"));

    // The settings are reached through the panel manager, so without it a new daily manager finds
    // none.
    world().Destroy(&manager->Owner());
    StepFrames(1);
    NewManager()->Initialize();
    EXPECT_EQ(daily->Config(), nullptr);
    EXPECT_FALSE(daily->IsInitialized());
    EXPECT_TRUE(
        log.Contains("[DailyRewardManager] No TarvoGuiManager: the live-ops settings are not available"));
}

// The day is claimed first, so the available reward afterwards must come from the advanced day.
// The reset then leaves a streak of 0, not 1, which shows that it does not process a new day
// itself.
TEST_F(DailyRewardManagerTest, CheatAdvanceDayProcessesTheNextDay) {
    StartApp();
    std::vector<TRXItemConfig> granted;
    ASSERT_TRUE(daily->TryClaimAllDailyRewards(granted));
    daily->CheatAdvanceDay();
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 2);
    EXPECT_TRUE(daily->IsRewardAvailable());
    daily->ResetDailyRewardData();
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 0);
    EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime::MinValue());
}

} // namespace
