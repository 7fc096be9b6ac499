/*
 * Turns resource kinds into text and registers their names.
 */
#include "core/data/ResourceType.h"

#include "engine/core/Registry.h"

std::string ResourceTypeName(ResourceType type) {
    switch (type) {
    case ResourceType::None:
        return "None";
    case ResourceType::Money:
        return "Money";
    case ResourceType::Character:
        return "Character";
    }
    // Reached by values without an enumerator: 2 is unassigned and gives "2".
    return std::to_string(static_cast<int>(type));
}

void RegisterResourceType(engine::Registry& r) {
    ENGINE_ENUM(r, ResourceType, None, Money, Character);
}
