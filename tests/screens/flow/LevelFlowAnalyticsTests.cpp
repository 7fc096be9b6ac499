// What the level flow reports: a cancelled level's end and a death's reports, read from the
// analytics service.

#include "screens/flow/LevelFlowFixture.h"

#include "screens/ingame/GameCanvas.h"

#include <string>
#include <vector>

namespace {

using Params = std::vector<std::string>;

TEST_F(LevelFlowTest, TheHomeButtonEndsTheLevelUnpassedWithTheReloadedRecord) {
    // Analytics starts before the scene opens, so that the level's start is recorded too.
    StartAnalytics();
    SavedProgress(3);
    OpenGamePlay();
    TapToPlay();
    // A value other than 3 is needed here, or the star check below could not tell the reset record
    // from the played one.
    GamePlayData::starsClaimed = 1;
    Frames(20);
    Tap(GameCanvas::Setup(), "GroupUI/BtnHome");
    Seconds(0.5f);
    const auto ends = Sent("level_end");
    ASSERT_EQ(ends.size(), 1u);
    // Parameters are read by position: level is 0, pass 2, is_special 4 and star 5.
    EXPECT_EQ(ends[0][0], "level=3");
    EXPECT_EQ(ends[0][2], "pass=False");
    EXPECT_EQ(ends[0][4], "is_special=False");
    EXPECT_EQ(ends[0][5], "star=3") << "the reload has reset the record";
    // A single entry also shows that the reload behind the home button reports no second start.
    EXPECT_EQ(Sent("level_start"), (std::vector<Params>{{"level=3", "skin=Basic", "is_special=False"}}));
}

TEST_F(LevelFlowTest, AFirstDeathReportsTheDeathAndTheFailureButNoEndYet) {
    StartAnalytics();
    SavedProgress(1);
    OpenGamePlay();
    TapToPlay();
    // The name passed here comes back as the method of level_failed.
    KillCharacter("Axe");
    const auto dies = Sent("player_die");
    ASSERT_EQ(dies.size(), 1u);
    EXPECT_EQ(dies[0][0], "level=1");
    EXPECT_EQ(dies[0][1], "x_position=-4");
    EXPECT_EQ(dies[0][3], "skin=Basic");
    EXPECT_EQ(Sent("level_failed"), (std::vector<Params>{{"level=1", "method=Axe"}}));
    EXPECT_TRUE(Sent("level_end").empty()) << "the revive is still offered";
    // Sent() returns one event name at a time, so the order between the two is taken from the full
    // list of names, filtered to this pair.
    std::vector<std::string> order;
    for (const std::string& name : SentNames())
        if (name == "player_die" || name == "level_failed") order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"player_die", "level_failed"}));
}

} // namespace
