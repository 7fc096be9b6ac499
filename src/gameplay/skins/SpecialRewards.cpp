/*
 * Turns a reached star tier into an unlocked character, looking only at the tier's first item.
 */
#include "gameplay/skins/SpecialRewards.h"

#include "core/data/CharacterData.h"
#include "core/data/RewardLevelSpecial.h"
#include "engine/core/Log.h"
#include "gameplay/skins/SkinController.h"

bool SpecialRewards::GrantIfReached(const RewardLevelSpecial& tier, int totalStars) {
    if (totalStars < tier.countStar || tier.resourceItems.empty()) return false;
    const ResourceItem& reward = tier.resourceItems.front();
    if (reward.resourceType != ResourceType::Character) return false;
    SkinController* skins = SkinController::Instance.Get();
    if (!skins) {
        engine::Log::Error("special reward of ", tier.countStar, " stars: no SkinController; ",
                           CharacterKeyName(reward.characterKey), " is not granted");
        return false;
    }
    // This test has to come first, because UnlockCharacter selects the skin even when it is
    // already unlocked. Without it, each repeated call would switch the player back to the reward
    // skin.
    if (skins->GetCharacterData(reward.characterKey)->IsUnlocked()) return false;
    skins->UnlockCharacter(reward.characterKey);
    return true;
}
