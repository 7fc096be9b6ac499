#pragma once
// A gun's bullet: flies straight at a constant speed, hurts the character it touches and is gone
// at its first contact with anything. It belongs to the level it was fired in and dies of age if
// it flies out of the level.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
struct Collision;
} // namespace engine

class BulletGun : public engine::Component {
public:
    engine::Vec3 direction;
    // Units per second.
    float speed = 10.0f;
    // Seconds of game time before a bullet that met nothing is removed.
    float lifeTime = 10.0f;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Collision& collision) override;
};
