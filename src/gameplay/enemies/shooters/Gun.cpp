/*
 * Turns an aim direction into a bullet, and drops the gun when its holder dies. GunNormalEnemy
 * calls Fire at each blow and Release once at death. Fire leaves the new bullet in the bullet
 * reference.
 */
#include "gameplay/enemies/shooters/Gun.h"

#include "engine/animation/AimSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/common/LevelPieces.h"
#include "gameplay/enemies/shooters/BulletGun.h"

namespace {
constexpr float ReleasePush = 10.0f;
} // namespace

void Gun::Fire(engine::Vec3 direction) {
    // The muzzle's position is read further down, so the arm has to be solved first; otherwise the
    // bullet would start from the arm's earlier pose.
    if (engine::AimSolver* arm = aimIK.Get()) arm->UpdateSolver();
    engine::SceneObject* muzzle = headGun.Get();
    if (!muzzle || !bulletTemplate) {
        engine::Log::Warning("Gun on '", GetTransform().Path(),
                             "': ", muzzle ? "no bullet template" : "no muzzle", "; nothing is fired");
        return;
    }
    // GunNormalEnemy passes a zero vector when gun and target coincide, and a zero vector gives no
    // heading to look along.
    const engine::Quat facing =
        direction.Length() > 0.0f ? engine::Quat::LookRotation(direction) : engine::Quat::Identity();
    // The parent is the level root and not the gun, so a bullet in flight does not follow the
    // gun's movements.
    engine::SceneObject* shot = GetWorld().Instantiate(*bulletTemplate, muzzle->transform.Position(), facing,
                                                       LevelPieces::LevelRoot());
    if (!shot) return;
    bullet = shot->GetComponent<BulletGun>();
    if (BulletGun* made = bullet.Get())
        made->direction = direction;
    else
        engine::Log::Warning("Gun on '", GetTransform().Path(), "': the bullet template has no BulletGun");
}

void Gun::Release(engine::Vec3 direction) {
    LevelPieces::Release(Owner(), direction * ReleasePush);
}

void Gun::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Gun)
        .Field("headGun", &Gun::headGun)
        .Field("bulletTemplate", &Gun::bulletTemplate)
        .Field("aimIK", &Gun::aimIK)
        .Field("bullet", &Gun::bullet);
}
