// The authored special mode: twenty levels opened along the normal levels, and reward tiers whose
// characters the level progression alone never gives.

#include "screens/ScreenTestWorld.h"

#include "core/data/RewardLevelSpecial.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Resources.h"
#include "screens/special/DataLevelSpecial.h"

#include <string>

using namespace engine;

namespace {

class DataLevelSpecialTest : public ScreenTestWorld {};

TEST_F(DataLevelSpecialTest, TwentyLevelsOpenInOrderFromLevelSixToSixty) {
    auto data = Resources::Load<DataLevelSpecial>("Settings/DataLevelSpecial");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->LevelSpecials.size(), 20u);
    int previous = 0;
    for (int i = 0; i < 20; ++i) {
        const LevelSpecial& level = data->LevelSpecials[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(level.level, i + 1);
        EXPECT_GT(level.reachLevel, previous);
        previous = level.reachLevel;
        // A tile whose level has no file would load nothing when played.
        EXPECT_TRUE(Resources::Exists("LevelsSpecial/Level_" + std::to_string(level.level)));
    }
    // The home screen offers the list from level 6 on; the last level files end at 60.
    EXPECT_EQ(data->LevelSpecials.front().reachLevel, 6);
    EXPECT_EQ(data->LevelSpecials.back().reachLevel, 60);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

struct TierCase {
    int countStar;
    std::string character;
};

TEST_F(DataLevelSpecialTest, EachTierGrantsAnEpicCharacterOfItsOwnInAscendingOrder) {
    auto data = Resources::Load<DataLevelSpecial>("Settings/DataLevelSpecial");
    ASSERT_NE(data, nullptr);
    const TierCase expected[] = {{10, "Mummy"}, {25, "Skeleton"}, {40, "Diver"}, {55, "King"}};
    ASSERT_EQ(data->RewardLevelSpecials.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const RewardLevelSpecial& tier = data->RewardLevelSpecials[i];
        SCOPED_TRACE(expected[i].character);
        EXPECT_EQ(tier.countStar, expected[i].countStar);
        ASSERT_FALSE(tier.resourceItems.empty());
        const ResourceItem& reward = tier.resourceItems.front();
        EXPECT_EQ(reward.resourceType, ResourceType::Character);
        EXPECT_EQ(CharacterKeyName(reward.characterKey), expected[i].character);
        auto asset = Resources::Load<CharacterAsset>("Skins/" + expected[i].character);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->rarity, Rarity::Epic);
        EXPECT_TRUE(asset->isSpecial);
    }
    // Sixty stars (three on each level) reach every tier.
    EXPECT_LE(data->RewardLevelSpecials.back().countStar, 60);
}

} // namespace
