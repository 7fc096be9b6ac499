/*
 * Validates the authored skin assets rather than code: each character key must lead to an asset
 * with a play template and a shop model, and the level ranges must fit together. Assets are loaded
 * by key name from the Skins folder, then either compared field by field or instantiated in the
 * test world and inspected. A failure here usually calls for a change in the asset data.
 */
#include "support/TestWorld.h"

#include "core/data/CharacterKey.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/player/PlayerController.h"

#include <set>

#include <map>
#include <sstream>

using namespace engine;

namespace {

class SkinAssetsTest : public TestWorld {
protected:
    std::shared_ptr<const CharacterAsset> Load(CharacterKey key) {
        return Resources::Load<CharacterAsset>("Skins/" + CharacterKeyName(key));
    }
};

TEST_F(SkinAssetsTest, EveryKeyHasAnAssetThatNamesItAndAShopModel) {
    // Relies on the keys being numbered from 0 to CharacterKeyCount - 1 without gaps.
    for (int i = 0; i < CharacterKeyCount; ++i) {
        auto key = static_cast<CharacterKey>(i);
        auto asset = Load(key);
        ASSERT_TRUE(asset) << CharacterKeyName(key);
        // Catches an asset saved under one key's name while its own field still holds another key.
        EXPECT_EQ(asset->characterKey, key);
        EXPECT_FALSE(asset->name.empty());
        ASSERT_TRUE(asset->templateInShop) << CharacterKeyName(key);
        EXPECT_NE(world().Instantiate(*asset->templateInShop), nullptr);
    }
}

TEST_F(SkinAssetsTest, TheBasicSkinIsFreeFromTheStart) {
    auto basic = Load(CharacterKey::Basic);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->levelToShow, 0);
    EXPECT_EQ(basic->levelToUnlock, 0);
    EXPECT_EQ(basic->totalAdsToUnlock, 0);
    EXPECT_NE(basic->rarity, Rarity::Epic);
}

TEST_F(SkinAssetsTest, LevelRangesAreChainedInSearchOrderAndEpicSkinsLieBeyondThem) {
    // The search order is not the numeric order: 3, 2, 1 come after 0. The list is written by
    // hand, so a new key has to be added here to be covered.
    const int order[] = {0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Minus one marks that no skin has been passed yet, so the first one in the chain is not
    // compared with a predecessor.
    int previousUnlock = -1;
    int highestNonEpic = 0;
    std::vector<std::shared_ptr<const CharacterAsset>> epic;
    for (int value : order) {
        auto asset = Load(static_cast<CharacterKey>(value));
        ASSERT_TRUE(asset);
        if (asset->rarity == Rarity::Epic) {
            epic.push_back(asset);
            // Epic skins leave previousUnlock alone, so the chain joins the skins on either side
            // of them.
            continue;
        }
        const std::string name = CharacterKeyName(asset->characterKey);
        if (previousUnlock >= 0) {
            // The ranges must meet without gap or overlap: if one skin unlocks at level 5, the
            // next must show from 5 and unlock at 6 or later.
            EXPECT_EQ(asset->levelToShow, previousUnlock) << name;
            EXPECT_LT(asset->levelToShow, asset->levelToUnlock) << name;
        }
        previousUnlock = asset->levelToUnlock;
        highestNonEpic = std::max(highestNonEpic, asset->levelToUnlock);
    }
    ASSERT_FALSE(epic.empty());
    for (auto& asset : epic) {
        // Checked after the loop, because the highest non-epic level is known only once the whole
        // order has been walked.
        EXPECT_GT(asset->levelToShow, highestNonEpic) << asset->name;
        EXPECT_LT(asset->levelToShow, asset->levelToUnlock) << asset->name;
    }
}

TEST_F(SkinAssetsTest, EverySkinPlaysTheSharedCharacterInItsOwnColours) {
    std::set<std::string> bodyColours;
    for (int i = 0; i < CharacterKeyCount; ++i) {
        auto key = static_cast<CharacterKey>(i);
        SCOPED_TRACE(CharacterKeyName(key));
        auto asset = Load(key);
        ASSERT_TRUE(asset);
        ASSERT_TRUE(asset->template_);
        SceneObject* character = world().Instantiate(*asset->template_);
        ASSERT_NE(character, nullptr);
        EXPECT_NE(character->GetComponent<PlayerController>(), nullptr);
        // The path is looked up below the character's own transform, so renaming either node in
        // the template breaks this test.
        Transform* hips = character->transform.Find("Hips/Mesh");
        ASSERT_NE(hips, nullptr);
        auto* body = hips->Owner().GetComponent<MeshRenderer>();
        ASSERT_NE(body, nullptr);
        // The shop shows the same colour as play.
        SceneObject* model = world().Instantiate(*asset->templateInShop);
        EXPECT_EQ(body->DrawColor(), model->GetComponent<MeshRenderer>()->DrawColor());
        std::ostringstream colour;
        colour << body->DrawColor().r << "," << body->DrawColor().g << "," << body->DrawColor().b;
        bodyColours.insert(colour.str());
        // Removed at once, so each round starts without the previous character and model.
        world().DestroyNow(character);
        world().DestroyNow(model);
    }
    // A set drops duplicates, so its size equals the key count only if no two skins share a body
    // colour.
    EXPECT_EQ(bodyColours.size(), static_cast<size_t>(CharacterKeyCount));
    // Loading and instantiating all the skins must not have logged a single warning or error.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

} // namespace
