#pragma once
// A hanging weight that drops when the character touches it; what it falls on, it smashes (its tag
// "Dumbbell" is recognised by enemies, planks, boxes and crates).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Registry;
class RigidBody;
struct Collision;
} // namespace engine

class Dumbbell : public engine::Component {
public:
    // The chain links.
    std::vector<engine::Ref<engine::RigidBody>> rigRopes;
    // The weight.
    engine::Ref<engine::RigidBody> rigDumbbell;
    // The hook that holds it.
    engine::Ref<engine::RigidBody> activateRig;
    bool isActivated = false;

    void ActivateDumbbell();

    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;
};
