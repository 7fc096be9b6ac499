#pragma once
// The authored special-levels mode: the special levels in display order and the star-reward tiers
// in ascending order of their star targets.

#include "core/data/RewardLevelSpecial.h"
#include "screens/special/LevelSpecial.h"

#include <vector>

namespace engine {
class Registry;
}

struct DataLevelSpecial {
    std::vector<LevelSpecial> LevelSpecials;
    std::vector<RewardLevelSpecial> RewardLevelSpecials;

    static void Register(engine::Registry& r);
};
