/*
 * Decides whether a skin may be used and describes its saved fields. The answer is worked out at
 * each call and never written back to the flag.
 */
#include "core/data/CharacterData.h"

#include "core/data/SystemData.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Registry.h"

#include <limits>

bool CharacterData::IsUnlocked() const {
    if (unlocked) return true;
    // The ad count may equal its target, but the level must be past its own: with 3 ads and level
    // 5 required, 3 ads at level 6 unlock and at level 5 do not.
    return asset && countAdsWatched >= asset->totalAdsToUnlock && SystemData::Level() > asset->levelToUnlock;
}

void CharacterData::Register(engine::Registry& r) {
    // The asset is left out on purpose, as it is attached at run time. The ad count is bounded
    // below by 0.
    ENGINE_RECORD(r, CharacterData)
        .Field("unlocked", &CharacterData::unlocked)
        .Field("countAdsWatched", &CharacterData::countAdsWatched, 0, std::numeric_limits<int>::max());
}
