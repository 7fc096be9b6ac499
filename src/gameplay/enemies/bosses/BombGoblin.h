#pragma once
// The goblin's homing bomb: flies at the character at a constant speed and explodes on it, unless
// the character is travelling along its rope when they meet; then it flies back to the goblin five
// times faster and explodes on the goblin instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class SceneObject;
struct Collision;
} // namespace engine

class BombGoblin : public engine::Component {
public:
    // The burning effect shown while homing.
    engine::Ref<engine::SceneObject> fx;
    bool follow = false;
    bool isReturn = false;
    // The goblin that threw it.
    engine::Ref<engine::SceneObject> owner;
    engine::Ref<engine::SceneObject> target;
    // Inert: contacts are ignored.
    bool IsDeactivate = true;
    // Units per second.
    float speed = 8.0f;
    engine::Ref<engine::SceneObject> trail;
    float explosionRadius = 1.0f;
    int damage = 10;
    bool isExplode = false;

    void Throw(engine::SceneObject* thrower);
    void Release(engine::Vec3 direction);
    void Explosion();
    void DeactivateBomb();

    static void Register(engine::Registry& r);

protected:
    void OnFrame() override;
    void OnContactEnter(const engine::Collision& collision) override;
};
