/*
 * Checks the daily reward settings without a running manager: how a day number is mapped to a
 * configured day and a position in the cycle, how milestones are sorted and searched, which
 * picture a milestone shows, and how Validate repairs values. Most settings are built in code by
 * the fixture, so each case can combine a day count and a cycle length freely. One test loads the
 * authored asset instead, and has to change together with it.
 */
#include "support/TestWorld.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"

using namespace RerozEvavLiveOps::DailyReward::Configs;
using RerozEvavLiveOps::Models::DailyRewardDay;
using RerozEvavLiveOps::Models::TRXItemConfig;

namespace {

class DailyRewardConfigTest : public TestWorld {
protected:
    // The list length and the cycle length are set independently and Validate is not called, so a
    // list shorter than its cycle is possible.
    static DailyRewardConfig Days(int count, bool weekly, int cycle = 7) {
        DailyRewardConfig config;
        for (int i = 1; i <= count; ++i)
            config.AddDay(TRXItemConfig("coins", i * 10, ""));
        config.enableWeeklyCycle = weekly;
        config.cycleDayCount = cycle;
        return config;
    }
    // GetDailyReward returns a pointer into the config's own list, so subtracting the start of
    // that list gives the index; -1 stands for no reward.
    static int Entry(const DailyRewardConfig& config, int day) {
        const DailyRewardDay* found = config.GetDailyReward(day);
        return found ? static_cast<int>(found - config.dailyRewards.data()) : -1;
    }
};

// With a cycle of 7, day 15 is day 1 of cycle 3. Five days in a cycle of 7 repeat the last entry
// for days 6 and 7. Without the cycle, day 4 of 3 has no reward, yet its cycle index and day in
// cycle stay clamped to the last day.
TEST_F(DailyRewardConfigTest, DayNumbersMapOntoTheConfiguredDaysAndTheCycle) {
    const struct {
        int days;
        bool weekly;
        int day;
        int entry, cycleIndex, cycleNumber, dayInCycle;
        bool newCycle;
    } cases[] = {
        {7, true, 1, 0, 0, 1, 1, false},   {7, true, 7, 6, 6, 1, 7, false},
        {7, true, 8, 0, 0, 2, 1, true},    {7, true, 15, 0, 0, 3, 1, true},
        {7, true, 0, 0, 0, 1, 0, false},   {5, true, 6, 4, 4, 1, 6, false},
        {5, true, 7, 4, 4, 1, 7, false},   {3, false, 1, 0, 0, 1, 1, false},
        {3, false, 3, 2, 2, 1, 3, false},  {3, false, 4, -1, 2, 1, 3, false},
        {3, false, 0, -1, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        const DailyRewardConfig config = Days(c.days, c.weekly);
        const std::string what =
            std::to_string(c.days) + (c.weekly ? " weekly" : " plain") + " day " + std::to_string(c.day);
        EXPECT_EQ(Entry(config, c.day), c.entry) << what;
        EXPECT_EQ(config.GetCycleDayIndex(c.day), c.cycleIndex) << what;
        EXPECT_EQ(config.GetCycleNumber(c.day), c.cycleNumber) << what;
        EXPECT_EQ(config.GetDayInCycle(c.day), c.dayInCycle) << what;
        EXPECT_EQ(config.IsNewCycle(c.day), c.newCycle) << what;
    }
}

// Falling back to the last entry must not index into an empty list, so the queries return null,
// zero or an empty result.
TEST_F(DailyRewardConfigTest, AnEmptyDayListHasNoRewardDay) {
    const DailyRewardConfig config;
    for (int day : {0, 1, 7, 8})
        EXPECT_EQ(config.GetDailyReward(day), nullptr) << day;
    EXPECT_EQ(config.GetMaxRewardsPerDay(), 0);
    EXPECT_TRUE(config.GetDailyRewards(1).empty());
    EXPECT_EQ(config.GetDailyItem(1), nullptr);
}

TEST_F(DailyRewardConfigTest, TheAuthoredSettingsLoadWithEveryDayAndMilestone) {
    auto config = engine::Resources::Load<DailyRewardConfig>("LiveOps/DailyRewardConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetTotalDays(), 7);
    EXPECT_TRUE(config->enableWeeklyCycle);
    EXPECT_EQ(config->cycleDayCount, 7);
    EXPECT_EQ(config->countingType, DailyRewardCountingType::ConsecutiveLogins);
    EXPECT_EQ(config->GetMaxRewardsPerDay(), 3);
    for (const DailyRewardDay& day : config->dailyRewards)
        EXPECT_TRUE(day.HasRewards()) << day.dayNumber;
    EXPECT_TRUE(config->dailyRewards[6].useCustomAvatar);
    EXPECT_NE(config->dailyRewards[6].customAvatar, nullptr);
    ASSERT_NE(config->milestoneRewardConfig, nullptr);
    const auto& milestones = config->milestoneRewardConfig->milestoneRewards;
    ASSERT_EQ(milestones.size(), 4u);
    EXPECT_EQ(milestones[0].dayThreshold, 8);
    EXPECT_EQ(milestones[3].dayThreshold, 28);
    EXPECT_EQ(config->milestoneRewardConfig->LastThreshold(), 28);
}

// The thresholds are added out of order and must come out sorted. The next milestone lies strictly
// after the given day (8 gives 15), while the available ones include the day itself (15 gives 8
// and 15).
TEST_F(DailyRewardConfigTest, MilestoneQueriesScanTheSortedList) {
    MilestoneRewardConfig config;
    for (int threshold : {22, 8, 28, 15})
        config.AddMilestone(MilestoneReward(threshold, TRXItemConfig("gem", threshold, "")));
    EXPECT_EQ(config.milestoneRewards[0].dayThreshold, 8);
    EXPECT_EQ(config.milestoneRewards[3].dayThreshold, 28);
    ASSERT_NE(config.GetNextMilestone(8), nullptr);
    EXPECT_EQ(config.GetNextMilestone(8)->dayThreshold, 15);
    EXPECT_EQ(config.GetNextMilestone(28), nullptr);
    EXPECT_EQ(config.GetAvailableMilestones(15).size(), 2u);
    EXPECT_FALSE(config.HasMilestoneAt(10));
    EXPECT_TRUE(config.HasMilestoneAt(22));

    MilestoneRewardConfig empty;
    EXPECT_EQ(empty.LastThreshold(), 0);
    // Validate fills an empty list with four default milestones.
    empty.Validate();
    ASSERT_EQ(empty.milestoneRewards.size(), 4u);
    EXPECT_EQ(empty.milestoneRewards[2].dayThreshold, 22);
}

// For a claimed milestone the claimed picture wins if it is switched on and set. Next comes the
// skin picture if switched on, even when it is null, and last the first reward's picture. An
// unclaimed milestone ignores the claimed picture.
TEST_F(DailyRewardConfigTest, AMilestonePictureFallsBackFromClaimedToSkinToTheFirstReward) {
    auto first = std::make_shared<engine::Sprite>();
    auto gift = std::make_shared<engine::Sprite>();
    MilestoneReward m(8, std::vector<TRXItemConfig>{TRXItemConfig("gem", 1, "", first, true),
                                                    TRXItemConfig("coins", 4, "")});
    m.useCustomClaimedSprite = true; // no picture set
    EXPECT_EQ(m.GetDisplaySprite(true), first);
    m.useCustomSkin = true;
    EXPECT_EQ(m.GetDisplaySprite(true), nullptr) << "the skin picture even when unset";
    m.customClaimedSprite = gift;
    EXPECT_EQ(m.GetDisplaySprite(true), gift);
    EXPECT_EQ(m.GetDisplaySprite(false), nullptr);
}

// The list is filled up to the cycle length, here from two days to nine, and the added days get
// their number and name. The hour is clamped from 27 to 23 and the minute from -3 to 0.
TEST_F(DailyRewardConfigTest, ValidationFillsSevenDaysAndClampsTheResetTime) {
    DailyRewardConfig config = Days(2, true, 9);
    config.resetHour = 27;
    config.resetMinute = -3;
    config.Validate();
    EXPECT_EQ(config.GetTotalDays(), 9);
    EXPECT_EQ(config.dailyRewards[8].dayNumber, 9);
    EXPECT_EQ(config.dailyRewards[8].dayName, "Day 9");
    EXPECT_EQ(config.cycleDayCount, 9);
    EXPECT_EQ(config.resetHour, 23);
    EXPECT_EQ(config.resetMinute, 0);
}

} // namespace
