#pragma once
// A wooden crate that hides an axe enemy and prizes; the character who bumps into it is knocked
// back, and a returning axe or a dumbbell breaks it too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Registry;
class Collider;
class RigidBody;
class MeshRenderer;
class SceneObject;
struct Collision;
} // namespace engine
class AxeNormalEnemy;
class Breakable;

class WoodenCrate : public engine::Component {
public:
    // Hidden inside; freed when the crate breaks.
    engine::Ref<AxeNormalEnemy> normalEnemy;
    // Shown when the crate breaks.
    std::vector<engine::Ref<engine::SceneObject>> prices;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::RigidBody> rig;
    engine::Ref<Breakable> _breakable;
    engine::Ref<engine::MeshRenderer> mesh;
    bool isBroken = false;

    void Broken(engine::Vec3 direction, engine::Vec3 pointHit);

    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;
};
