#pragma once
// An empty marker component of the character template.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class PointController : public engine::Component {
public:
    static void Register(engine::Registry& r);
};
