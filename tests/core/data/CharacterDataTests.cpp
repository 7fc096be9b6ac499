/*
 * Checks when CharacterData::IsUnlocked gives true, from the saved flag, the ads watched, the
 * conditions in the skin's asset and the player's level. With builds a record whose flag keeps its
 * default, false, and AtLevel writes the stored level.
 */
#include "support/TestWorld.h"

#include "core/data/CharacterData.h"
#include "core/data/SystemData.h"
#include "core/skins/CharacterAsset.h"
#include "engine/prefs/Prefs.h"

namespace {

class CharacterDataUnlock : public TestWorld {
protected:
    static CharacterData With(int totalAdsToUnlock, int levelToUnlock, int countAdsWatched) {
        auto asset = std::make_shared<CharacterAsset>();
        asset->totalAdsToUnlock = totalAdsToUnlock;
        asset->levelToUnlock = levelToUnlock;
        CharacterData data;
        data.asset = asset;
        data.countAdsWatched = countAdsWatched;
        return data;
    }
    static void AtLevel(int level) { engine::Prefs::SetInt("Level", level); }
};

TEST_F(CharacterDataUnlock, ASkinWithoutAdsCountsAsUnlockedOncePastItsLevel) {
    CharacterData data = With(0, 10, 0);
    AtLevel(10);
    // The level has to be passed, not just reached: 10 against 10 stays locked, 11 unlocks.
    EXPECT_FALSE(data.IsUnlocked());
    AtLevel(11);
    EXPECT_TRUE(data.IsUnlocked());
}

TEST_F(CharacterDataUnlock, EnoughAdsUnlockASkinFromLevelZero) {
    EXPECT_TRUE(With(3, 0, 3).IsUnlocked());
    EXPECT_FALSE(With(3, 0, 2).IsUnlocked());
}

TEST_F(CharacterDataUnlock, TheFlagUnlocksWhateverTheAsset) {
    // Neither condition is met here, with 0 of 5 ads watched and level 40 required, so the flag
    // alone decides.
    CharacterData data = With(5, 40, 0);
    data.unlocked = true;
    EXPECT_TRUE(data.IsUnlocked());
    CharacterData bare;
    EXPECT_FALSE(bare.IsUnlocked()) << "no asset: only the flag counts";
}

} // namespace
