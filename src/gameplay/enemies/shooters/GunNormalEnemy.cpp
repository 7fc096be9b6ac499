/*
 * Fills in the ranged enemy's hooks for a gun: which clips to play, where to aim and what a blow
 * does. The attack loop in RangedNormalEnemy plays the clips, and the shot itself goes through
 * Blow to the Gun component.
 */
#include "gameplay/enemies/shooters/GunNormalEnemy.h"

#include "core/common/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/shooters/Gun.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float MinLength = 1e-5f;
} // namespace

engine::SceneObject* GunNormalEnemy::AimTarget() const {
    return CharacterBodyCenter();
}

const std::string& GunNormalEnemy::EnterClip() const {
    return Animation::Enemy::ShootIdle;
}

const std::string& GunNormalEnemy::AttackClip() const {
    return Animation::Enemy::Shoot;
}

const std::string& GunNormalEnemy::AfterAttackClip() const {
    return Animation::Enemy::ShootIdle;
}

void GunNormalEnemy::Blow() {
    Gun* held = gun.Get();
    engine::SceneObject* center = CharacterBodyCenter();
    if (!held || !center) {
        engine::Log::Warning(Where(), held ? ": no character to shoot at" : ": no gun; the shot is skipped");
        return;
    }
    engine::Vec3 direction = center->transform.Position() - held->GetTransform().Position();
    // Scales the offset to length 1 so that distance does not change the bullet's speed: an offset
    // of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). Below MinLength the division would be
    // unstable, so Fire gets zero.
    direction = direction.Length() > MinLength ? direction / direction.Length() : engine::Vec3::Zero();
    held->Fire(direction);
}

void GunNormalEnemy::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Read before the base call, which may set isDied itself. A repeated Death call then returns
    // early and does not release the gun a second time.
    const bool wasDead = isDied;
    RangedNormalEnemy::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (Gun* held = gun.Get())
        held->Release(direction);
    else
        engine::Log::Warning(Where(), ": no gun to drop");
}

void GunNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GunNormalEnemy).Base<RangedNormalEnemy>().Field("gun", &GunNormalEnemy::gun);
}
