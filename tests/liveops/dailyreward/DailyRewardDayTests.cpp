/*
 * Checks one reward day and the card data made from it: construction, validity, choice of the
 * primary reward, pictures and repair. The day and its card pick their picture by different rules,
 * so the tests give the first and the largest reward different ones.
 */
#include "liveops/items/ItemTestWorld.h"

#include "engine/render/Sprite.h"
#include "liveops/dailyreward/DailyRewardDay.h"

#include <memory>

using namespace RerozEvavLiveOps::Models;

namespace {

class DailyRewardDayTest : public ItemTestWorld {
protected:
    // The name serves only to tell the pictures apart in the checks.
    static Picture MakePicture(const char* name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
};

TEST_F(DailyRewardDayTest, ANewDayAndItsConstructors) {
    DailyRewardDay fresh;
    EXPECT_EQ(fresh.dayNumber, 1);
    EXPECT_EQ(fresh.dayName, "Day 1");
    EXPECT_FALSE(fresh.IsValid()) << "no rewards";
    DailyRewardDay seventh(7, TRXItemConfig("coins", 100, ""));
    EXPECT_EQ(seventh.dayName, "Day 7");
    EXPECT_TRUE(seventh.IsValid());
    seventh.AddReward(TRXItemConfig("coins", 100, ""));
    EXPECT_EQ(seventh.GetRewardCount(), 1) << "the same item is not listed twice";
    // An unknown item is still added to the list, and that one entry makes the whole day invalid.
    seventh.AddReward(TRXItemConfig("nope", 1, ""));
    EXPECT_FALSE(seventh.IsValid()) << "every reward must be valid";
    EXPECT_EQ(seventh.GetReward(5), nullptr);
}

// The amounts are 5, 9 and 9: gem and time tie, and gem wins because it comes first. Type names
// are matched with regard to case.
TEST_F(DailyRewardDayTest, ThePrimaryRewardIsTheLargestAndTheEarliestOfEqualOnes) {
    DailyRewardDay day(3,
                       std::vector<TRXItemConfig>{TRXItemConfig("coins", 5, ""), TRXItemConfig("gem", 9, ""),
                                                  TRXItemConfig("time", 9, "")});
    ASSERT_NE(day.GetPrimaryReward(), nullptr);
    EXPECT_EQ(day.GetPrimaryReward()->registryItemId, "gem");
    EXPECT_EQ(day.GetTotalRewardValue(), 23);
    EXPECT_TRUE(day.HasRewardType("time"));
    EXPECT_FALSE(day.HasRewardType("Time"));
    EXPECT_EQ(day.GetRewardsByType("coins").size(), 1u);
    EXPECT_EQ(DailyRewardDay(2).GetPrimaryReward(), nullptr);
}

// The small picture belongs to the first reward (amount 1) and the large one to the biggest (50).
// A custom picture overrides the card's choice until it is cleared.
TEST_F(DailyRewardDayTest, TheCardTakesTheFirstRewardsPictureAndTheDayTheLargestOnes) {
    TRXItemConfig small("coins", 1, "", MakePicture("small"), true);
    TRXItemConfig large("gem", 50, "", MakePicture("large"), true);
    DailyRewardDay day(4, std::vector<TRXItemConfig>{small, large});
    DailyRewardDayData card = day.ToRuntimeData();
    EXPECT_EQ(card.dayNumber, 4);
    EXPECT_FALSE(card.isClaimed || card.isCurrentDay || card.isAvailable);
    ASSERT_NE(card.GetEffectiveAvatar(), nullptr);
    EXPECT_EQ(card.GetEffectiveAvatar()->name, "small");
    EXPECT_EQ(day.GetEffectiveAvatar()->name, "large");
    card.SetCustomAvatar(MakePicture("custom"), true);
    EXPECT_EQ(card.GetEffectiveAvatar()->name, "custom");
    card.ClearCustomAvatar();
    EXPECT_EQ(card.GetEffectiveAvatar()->name, "small");
    EXPECT_EQ(card.GetTotalRewardCount(), 51);
    EXPECT_EQ(card.Reward()->registryItemId, "coins");
}

TEST_F(DailyRewardDayTest, ValidationRepairsTheAuthoredDay) {
    DailyRewardDay day;
    day.dayNumber = 0;
    day.dayName = "";
    // Switched on without a picture, so validation has to switch it off again.
    day.useCustomAvatar = true;
    day.Validate();
    EXPECT_EQ(day.dayNumber, 1);
    EXPECT_EQ(day.dayName, "Day 1");
    EXPECT_FALSE(day.useCustomAvatar);
}

} // namespace
