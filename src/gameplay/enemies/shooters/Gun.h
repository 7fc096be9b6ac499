#pragma once
// The gun of a shooting enemy: fires bullets from its muzzle and falls off at its owner's death.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>

namespace engine {
class AimSolver;
class Registry;
class SceneObject;
class Template;
} // namespace engine
class BulletGun;

class Gun : public engine::Component {
public:
    // The muzzle.
    engine::Ref<engine::SceneObject> headGun;
    std::shared_ptr<const engine::Template> bulletTemplate;
    // The gun arm.
    engine::Ref<engine::AimSolver> aimIK;
    // The last bullet fired.
    engine::Ref<BulletGun> bullet;

    // Puts the muzzle in its aimed pose, then fires a bullet from it along `direction`.
    void Fire(engine::Vec3 direction);
    // Drops the gun into the level, pushed along `direction`; it shrinks away after 3 s.
    void Release(engine::Vec3 direction);

    static void Register(engine::Registry& r);
};
