/*
 * Moves a bullet along a fixed direction and removes it by age or at its first contact, whichever
 * comes first. The removal by age is scheduled once at the start, so the frame step only has to
 * move the transform. Gun::Fire sets the direction right after creating the bullet, and a hit
 * passes the same vector on with the damage.
 */
#include "gameplay/enemies/shooters/BulletGun.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "gameplay/common/HealthController.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr int DamagePerHit = 10;
} // namespace

void BulletGun::OnStart() {
    GetWorld().Destroy(&Owner(), lifeTime);
}

void BulletGun::OnFrame() {
    engine::Transform& own = GetTransform();
    own.SetPosition(own.Position() + direction * speed * engine::Time::DeltaTime());
}

void BulletGun::OnContactEnter(const engine::Collision& collision) {
    // Destroy can leave the object alive for a while, and another contact reported in that time
    // must not hurt the character twice.
    if (Owner().IsDestroying()) return;
    if (collision.owner && collision.owner->CompareTag(Tag::Player)) {
        if (HealthController* health = collision.owner->GetComponentInParent<HealthController>()) {
            // A collision may carry no contact points, and front() on an empty list is undefined,
            // so the bullet's own position stands in.
            const engine::Vec3 point =
                collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
            health->TakeDamage(point, direction, DamagePerHit, Method::Gun);
        }
        AudioController::PlaySound(GameSound::BulletHit);
    }
    GetWorld().Destroy(&Owner());
}

void BulletGun::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BulletGun)
        .Field("direction", &BulletGun::direction)
        .Field("speed", &BulletGun::speed)
        .Field("lifeTime", &BulletGun::lifeTime, 0.0f, 600.0f);
}
