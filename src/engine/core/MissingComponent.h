#pragma once
// Stands in for a component type a template names but the registry does not know, so the rest of
// the template still loads.

#include "engine/core/Component.h"

#include <string>

namespace engine {

class MissingComponent final : public Component {
public:
    std::string typeName;
};

} // namespace engine
