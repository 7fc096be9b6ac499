#pragma once
// Kinds of countable resources; each keeps its total under "Resource_" + its name.

#include <string>

namespace engine {
class Registry;
}

enum class ResourceType {
    None = 0,
    Money = 1,
    Character = 3,
};

// The kind's name, or its number in digits for a value without a name.
std::string ResourceTypeName(ResourceType type);
void RegisterResourceType(engine::Registry& r);
