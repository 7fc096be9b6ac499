#pragma once
// The saved state of one skin. The authored asset is attached at run time and never saved.

#include "core/data/CharacterKey.h"

#include <map>
#include <memory>

namespace engine {
class Registry;
}
class CharacterAsset;

class CharacterData {
public:
    bool unlocked = false;   // unlocked for good
    int countAdsWatched = 0; // rewarded advertisements watched towards this skin
    std::shared_ptr<const CharacterAsset> asset;

    // Unlocked for good, or enough ads watched once the saved level is past the asset's unlock
    // level. Without an asset only the flag counts.
    bool IsUnlocked() const;

    static void Register(engine::Registry& r);
};

// The skin table: one shared record per key, so a record handed out and the table's entry are
// the same object.
using CharacterDataMap = std::map<CharacterKey, std::shared_ptr<CharacterData>>;
