/*
 * Checks the player's point label as frames pass: how its text counts from the old number to a new
 * one, rounds, hides and copes with a change in mid-count. The fixture spawns a player in the
 * special mode and keeps pointers to its counter and label. Tests then set `value`, the number a
 * count starts from, trigger a change and mostly step 0.125 s frames before they read the text.
 */
#include "gameplay/player/PlayerWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/player/PlayerPoint.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class PlayerPointTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // The mode counts at the moment points change: the last test clears it after the spawn,
        // and neither call then shows or stores a number.
        GamePlayData::isSpecialMode = true;
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        points = player->playerPoint.Get();
        ASSERT_NE(points, nullptr);
        label = points->point.Get();
        ASSERT_NE(label, nullptr);
        StepFrames(1);
    }
    PlayerPoint* points = nullptr;
    Text* label = nullptr;
};

TEST_F(PlayerPointTest, CountsFromTheOldToTheNewNumberInRealTime) {
    points->value = 20;
    timeScale->SetTimeScale(0.1f); // slow motion does not slow the count
    points->SetPoint(0);
    EXPECT_TRUE(label->Enabled());
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        StepFrames(1, 0.125f);
        shown.push_back(std::stoi(label->text));
    }
    // 0.125 s steps of a 0.75 s count: 20 x (1 - t), halves to the even neighbour.
    EXPECT_EQ(shown, (std::vector<int>{17, 13, 10, 7, 3, 0}));
    EXPECT_EQ(points->value, 0);
    EXPECT_TRUE(label->Enabled());
    // The label outlives the count, still enabled when 0 is reached and gone two steps later.
    StepFrames(2, 0.125f);
    EXPECT_FALSE(label->Enabled()) << "no points, no number";
}

TEST_F(PlayerPointTest, HalvesRoundToTheEvenNeighbour) {
    points->value = 0;
    points->SetPoint(5);
    StepFrames(3, 0.125f); // t = 0.5: 2.5 shows as 2
    EXPECT_EQ(label->text, "2");
    StepFrames(3, 0.125f);
    EXPECT_EQ(label->text, "5");
    StepFrames(2, 0.125f);
    EXPECT_TRUE(label->Enabled());
}

TEST_F(PlayerPointTest, TheLastLivingPointsKeepTheirLastPositiveValue) {
    points->SetPoint(20);
    EXPECT_EQ(GamePlayData::lastLivingPlayerPoint, 20);
    points->SetPoint(0);
    points->SetPoint(-3);
    EXPECT_EQ(GamePlayData::lastLivingPlayerPoint, 20);
    StepFrames(10, 0.125f);
    EXPECT_EQ(label->text, "0") << "below zero shows as zero";
}

TEST_F(PlayerPointTest, ANewNumberStopsTheRunningCount) {
    points->value = 0;
    points->SetPoint(10);
    // 0.25 s of the 0.75 s count, so the count to 10 is still running when 4 arrives; left alive,
    // it would overwrite the 4 during the ten steps below.
    StepFrames(2, 0.125f);
    points->SetPoint(4);
    StepFrames(10, 0.125f);
    EXPECT_EQ(label->text, "4");
    EXPECT_EQ(points->value, 4);
}

TEST_F(PlayerPointTest, TheBusSetsTheNumberAndTheValueAtOnce) {
    player->SetMaxHealth(12, 9);
    // Read before a frame is stepped: the value jumps to the second argument, while the text still
    // has to count there.
    EXPECT_EQ(points->value, 9);
    StepFrames(8, 0.125f);
    EXPECT_EQ(label->text, "9");
}

TEST_F(PlayerPointTest, IncreaseAndDecreaseShowAtOnce) {
    points->value = 5;
    points->IncreasePoint(3);
    EXPECT_EQ(label->text, "8");
    points->DecreasePoint(6);
    EXPECT_EQ(points->value, 2);
    EXPECT_EQ(label->text, "2");
}

TEST_F(PlayerPointTest, OutsideTheSpecialModeNothingIsShown) {
    GamePlayData::isSpecialMode = false;
    points->SetPoint(7);
    points->IncreasePoint(2);
    StepFrames(8, 0.125f);
    EXPECT_FALSE(label->Enabled());
    EXPECT_EQ(points->value, 0);
}

} // namespace
