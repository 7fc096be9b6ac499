#pragma once
// Marks a weapon that an enemy holds.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class BaseWeapon : public engine::Component {
public:
    static void Register(engine::Registry& r);
};
