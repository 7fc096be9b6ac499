#pragma once
// A blood drop that heals the character who touches it, once.

#include "engine/core/Component.h"

namespace engine {
class Registry;
class Collider;
} // namespace engine

class Blood : public engine::Component {
public:
    int healAmount = 10;

    static void Register(engine::Registry& r);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
