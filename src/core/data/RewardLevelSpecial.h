#pragma once
// One star-reward tier of the special-levels mode: the star total that completes it and what it
// gives. The first item is the reward; a Character item grants its characterKey.

#include "core/data/ResourceItem.h"

#include <vector>

namespace engine {
class Registry;
}

struct RewardLevelSpecial {
    int countStar = 0; // total of special stars that completes the tier
    std::vector<ResourceItem> resourceItems;

    static void Register(engine::Registry& r);
};
