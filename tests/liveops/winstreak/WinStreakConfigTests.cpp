/*
 * Checks the win-streak settings and their milestones as plain data, without a running manager.
 * Most tests build a WinStreakConfig through With, which names milestones by position, so that a
 * look-up's answer shows which entry was picked even when two share a level. The rest cover
 * validation, edits, a milestone's own text and progress, and finally the authored resource.
 * Validation reports through the log, so tests that count warnings depend on what was logged
 * before.
 */
#include "support/TestWorld.h"

#include "engine/core/Resources.h"
#include "liveops/winstreak/WinStreakConfig.h"

#include <string>
#include <vector>

using RerozEvavLiveOps::Models::TRXItemConfig;
using RerozEvavLiveOps::WinStreak::Configs::WinStreakConfig;
using RerozEvavLiveOps::WinStreak::Models::WinStreakMilestone;

namespace {

class WinStreakConfigTest : public TestWorld {
protected:
    // Milestones in the order given, each named by its place ("m0", "m1", ...).
    static WinStreakConfig With(const std::vector<int>& levels) {
        WinStreakConfig config;
        // Entries go straight into the list, bypassing AddMilestone, so the given order and any
        // duplicate levels survive for the tests that need them.
        for (size_t i = 0; i < levels.size(); ++i)
            config.milestones.push_back(WinStreakMilestone(levels[i], "m" + std::to_string(i), std::nullopt));
        return config;
    }
    // Turns a null result into "none", so that "no milestone" can stand in the tables beside real
    // names.
    static std::string Name(const WinStreakMilestone* m) { return m ? m->milestoneName : "none"; }
};

TEST_F(WinStreakConfigTest, LookupsByStreakTakeTheBestLevelAndTheFirstOfEquals) {
    // Unsorted on purpose, with a tie at 5: the look-ups do not depend on the order but for ties.
    const WinStreakConfig config = With({7, 5, 3, 5, 10});
    // The list is m0=7, m1=5, m2=3, m3=5, m4=10. At streak 5 the best reached level is 5, held by
    // m1 and m3, and the earlier m1 wins; the next level above is 7, so m0; and m1, m2 and m3 are
    // unlocked, which makes 3.
    const struct {
        int streak;
        const char* forStreak;
        const char* next;
        size_t unlocked;
    } cases[] = {
        {0, "none", "m2", 0}, {2, "none", "m2", 0}, {3, "m2", "m1", 1},    {4, "m2", "m1", 1},
        {5, "m1", "m0", 3},   {9, "m0", "m4", 4},   {10, "m4", "none", 5}, {14, "m4", "none", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(config.GetMilestoneForStreak(c.streak)), c.forStreak) << c.streak;
        EXPECT_EQ(Name(config.GetNextMilestone(c.streak)), c.next) << c.streak;
        EXPECT_EQ(config.GetUnlockedMilestones(c.streak).size(), c.unlocked) << c.streak;
    }
    // The levels come back sorted with the duplicate 5 kept, although the list itself is unsorted.
    EXPECT_EQ(config.GetMilestoneLevels(), (std::vector<int>{3, 5, 5, 7, 10}));
    EXPECT_EQ(config.GetHighestMilestoneLevel(), 10);
    // GetMilestone takes a position in the list, not a level: 4 is the last of five entries, while
    // 5 and -1 fall outside and give null.
    EXPECT_EQ(Name(config.GetMilestone(4)), "m4");
    EXPECT_EQ(config.GetMilestone(5), nullptr);
    EXPECT_EQ(config.GetMilestone(-1), nullptr);
}

TEST_F(WinStreakConfigTest, WithoutMilestonesEveryLookupIsEmpty) {
    const WinStreakConfig config;
    EXPECT_EQ(config.GetMilestoneCount(), 0);
    // Zero stands for "no milestones" here, so code that divides by the highest level has to deal
    // with it first.
    EXPECT_EQ(config.GetHighestMilestoneLevel(), 0);
    EXPECT_TRUE(config.GetMilestoneLevels().empty());
    EXPECT_EQ(config.GetMilestoneForStreak(5), nullptr);
    EXPECT_EQ(config.GetNextMilestone(0), nullptr);
}

TEST_F(WinStreakConfigTest, ValidationNamesTheFirstFault) {
    // The first row shows that a disabled config passes even with appearance level 0 and no
    // milestones. Each failing row breaks a single rule, so its warning does not depend on the
    // order of the checks.
    const struct {
        bool enabled;
        int firstAppearance;
        std::vector<int> levels;
        bool valid;
        const char* warning;
    } cases[] = {
        {false, 0, {}, true, nullptr},
        {true, 0, {3}, false, "WinStreakConfig: FirstAppearanceLevel should be greater than 0"},
        {true, 1, {}, false, "WinStreakConfig: No milestones configured"},
        {true, 1, {5, 5}, false, "WinStreakConfig: Duplicate milestone levels found"},
        {true, 1, {3, 5}, true, nullptr},
    };
    for (const auto& c : cases) {
        // The log outlives a row; without clearing it, the warnings of the failing rows would be
        // counted against the valid last row.
        log.Clear();
        WinStreakConfig config = With(c.levels);
        config.enabled = c.enabled;
        config.firstAppearanceLevel = c.firstAppearance;
        EXPECT_EQ(config.ValidateConfig(), c.valid);
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning)) << c.warning;
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

TEST_F(WinStreakConfigTest, EditsKeepTheListSortedAndValidationFillsDefaults) {
    WinStreakConfig config = With({7, 3});
    config.AddMilestone(WinStreakMilestone(5, "five", std::nullopt));
    EXPECT_EQ(config.GetMilestoneLevels(), (std::vector<int>{3, 5, 7}));
    // GetMilestoneLevels sorts its own result, so it cannot prove the list is sorted. The look-up
    // by position can: a plain append would leave 7, 3, 5 and "m1" at position 1.
    EXPECT_EQ(config.GetMilestone(1)->milestoneName, "five");
    // Removal works by pointer and by index. Taking out "five" leaves 3 and 7, index 5 is out of
    // range and changes nothing, and index 0 then removes the 3.
    EXPECT_TRUE(config.RemoveMilestone(config.GetMilestone(1)));
    EXPECT_FALSE(config.RemoveMilestone(5));
    EXPECT_TRUE(config.RemoveMilestone(0));
    EXPECT_EQ(config.GetMilestoneLevels(), (std::vector<int>{7}));

    WinStreakConfig empty;
    // Both numbers lie below their minimum of 1 and are raised to it; the empty milestone list is
    // filled with the four defaults.
    empty.firstAppearanceLevel = -3;
    empty.maxMilestoneLevel = 0;
    empty.OnValidate();
    EXPECT_EQ(empty.firstAppearanceLevel, 1);
    EXPECT_EQ(empty.maxMilestoneLevel, 1);
    std::vector<std::string> names;
    for (const WinStreakMilestone& m : empty.milestones)
        names.push_back(std::to_string(m.levelsRequired) + " " + m.milestoneName + ": " + m.description);
    EXPECT_EQ(names, (std::vector<std::string>{"3 First Streak: Complete 3 consecutive levels",
                                               "5 Getting Better: Complete 5 consecutive levels",
                                               "7 On Fire: Complete 7 consecutive levels",
                                               "10 Unstoppable: Complete 10 consecutive levels"}));
}

TEST_F(WinStreakConfigTest, AMilestoneWritesItsLevelsIntoItsDescription) {
    // An empty description falls back to a generic sentence, every {levels} in a text is replaced,
    // and a text without the placeholder is returned unchanged.
    const struct {
        int levels;
        const char* description;
        const char* formatted;
    } cases[] = {
        {4, "", "Complete 4 consecutive levels"},
        {4, "Win {levels} in a row", "Win 4 in a row"},
        {12, "{levels}/{levels}", "12/12"},
        {3, "No number", "No number"},
    };
    for (const auto& c : cases) {
        WinStreakMilestone m;
        m.levelsRequired = c.levels;
        m.description = c.description;
        EXPECT_EQ(m.GetFormattedDescription(), c.formatted);
    }
    // Here the fallback sentence is already stored in the description field by the constructor,
    // not just produced when formatting.
    EXPECT_EQ(WinStreakMilestone(6, "six", std::nullopt).description, "Complete 6 consecutive levels");
    EXPECT_EQ(WinStreakMilestone::CreateDefault(8).milestoneName, "Milestone 8");
}

TEST_F(WinStreakConfigTest, AMilestonesProgressAndUnlock) {
    // Progress is streak over level, capped at 1: 2/4 gives 0.5 and 9/4 gives 1. A level of 0 or
    // less reads as full progress, which avoids the division, but unlocking is a separate
    // comparison: -5 is below -2, so that milestone is full and still locked.
    const struct {
        int levels;
        int streak;
        float progress;
        bool unlocked;
    } cases[] = {{4, 0, 0.0f, false}, {4, 2, 0.5f, false}, {4, 4, 1.0f, true},
                 {4, 9, 1.0f, true},  {0, 0, 1.0f, true},  {-2, -5, 1.0f, false}};
    for (const auto& c : cases) {
        WinStreakMilestone m;
        m.levelsRequired = c.levels;
        EXPECT_FLOAT_EQ(m.GetProgress(c.streak), c.progress) << c.levels << " " << c.streak;
        EXPECT_EQ(m.IsUnlocked(c.streak), c.unlocked) << c.levels << " " << c.streak;
    }
}

TEST_F(WinStreakConfigTest, TheAuthoredSettingsReadWithoutAFault) {
    auto config = engine::Resources::Load<WinStreakConfig>("LiveOps/WinStreakConfig");
    ASSERT_NE(config, nullptr);
    // Checked before ValidateConfig runs, so that a warning raised while loading is not mixed up
    // with one from validation.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(config->ValidateConfig());
    std::vector<std::string> lines;
    for (const WinStreakMilestone& m : config->milestones) {
        // Each milestone becomes one line, such as "5 Getting Better: coins x250 Hammer x1", so
        // that a single comparison covers levels, names, rewards, amounts and their order.
        std::string line = std::to_string(m.levelsRequired) + " " + m.milestoneName + ":";
        for (const TRXItemConfig& reward : m.rewards)
            line += " " + reward.registryItemId + " x" + std::to_string(reward.amount);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"3 First Streak: coins x100",
                                               "5 Getting Better: coins x250 Hammer x1", "7 On Fire: gem x5",
                                               "10 Unstoppable: coins x1000 time x30"}));
}

} // namespace
