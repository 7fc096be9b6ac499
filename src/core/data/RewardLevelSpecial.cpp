/*
 * Registers the tier's star threshold and reward list by name with the registry.
 */
#include "core/data/RewardLevelSpecial.h"

#include "engine/core/Registry.h"

void RewardLevelSpecial::Register(engine::Registry& r) {
    ENGINE_RECORD(r, RewardLevelSpecial)
        .Field("countStar", &RewardLevelSpecial::countStar)
        .Field("resourceItems", &RewardLevelSpecial::resourceItems);
}
