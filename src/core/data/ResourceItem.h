/*
 * Plain value record that combines a resource kind, an amount, display data and a skin key, with
 * defaults that describe no reward.
 */
#pragma once
// One reward, authored inside the reward tiers of the special-levels mode.

#include "core/data/CharacterKey.h"
#include "core/data/ResourceType.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {
class Registry;
}

class ResourceItem {
public:
    ResourceType resourceType = ResourceType::None;
    bool countable = false;
    bool isDetail = false;
    int detailId = 0;
    int quantity = 0;
    std::string description;
    std::shared_ptr<const engine::Sprite> sprite;
    // Basic is also the default, so only resourceType tells whether a skin is meant.
    CharacterKey characterKey = CharacterKey::Basic;

    static void Register(engine::Registry& r);
};
