/*
 * Carries a thrown weapon through its flight, its contacts and its end. A derived Throw calls
 * StartFlight, whose tween ends in OnLanded unless a contact comes first. A contact with the
 * character leads to Return or Explode, and a return ends in OnReturned or in Explode at an enemy.
 * Derived classes fill in those hooks and finish through Deactivate. IsDeactivate gates all
 * contacts, and isReturn decides whether enemies count.
 */
#include "gameplay/weapons/ThrownWeapon.h"

#include "core/actors/Rotation.h"
#include "core/common/Tag.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/LevelPieces.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/PlayerController.h"

#include <cstdint>

using GameResources::Scripts::Common::Tag;

namespace {
constexpr float CreateScale = 1.2f;
constexpr float ThrowScale = 1.2f;
constexpr float JumpPower = 2.0f;
constexpr float ShrinkSeconds = 0.25f;
constexpr float ReleaseImpulse = 10.0f;
} // namespace

void ThrownWeapon::OnCreate() {
    engine::Transform& t = GetTransform();
    // Enlarges whatever scale the template has, once per created weapon: 1 becomes 1.2.
    t.SetLocalScale(t.LocalScale() * CreateScale);
}

// Stores throwPos for Return and opens the weapon to contacts before the arc starts. The duration
// is in seconds and comes from the caller, and the sign of spin sets the turning direction.
void ThrownWeapon::StartFlight(engine::Vec3 throwPos, engine::Vec3 targetPos, float duration, float spin) {
    enemyThrowPos = throwPos;
    LevelPieces::MoveToLevel(Owner());
    IsDeactivate = false;
    if (Rotation* spinner = rotation.Get()) {
        spinner->eulers = engine::Vec3(spin, 0.0f, 0.0f);
        spinner->SetEnabled(true);
    }
    // The weapon may be destroyed in mid-flight, so the callback holds a Ref instead of the bare
    // this.
    engine::Ref<ThrownWeapon> self(this);
    engine::TweenSystem::Of(GetWorld())
        .Jump(GetTransform(), targetPos, JumpPower, 1, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (ThrownWeapon* weapon = self.Get()) weapon->OnLanded();
        });
}

// Mirrors the weapon in y for a throw to the left. From a scale of 1.2 with sign -1, multiplying
// gives (1.44, -1.44, 1.44), while setting gives (1.2, -1.2, 1.2) whatever the scale was before.
void ThrownWeapon::ApplyThrowScale(float sign, bool multiply) {
    const engine::Vec3 factor(ThrowScale, sign * ThrowScale, ThrowScale);
    engine::Transform& t = GetTransform();
    if (multiply) {
        const engine::Vec3 s = t.LocalScale();
        t.SetLocalScale({s.x * factor.x, s.y * factor.y, s.z * factor.z});
    } else {
        t.SetLocalScale(factor);
    }
}

// A target exactly above or below counts as left, because a difference of 0 gives -1.
float ThrownWeapon::SideOf(engine::Vec3 targetPos) const {
    return targetPos.x - GetTransform().Position().x > 0.0f ? 1.0f : -1.0f;
}

// A null player gives false, so the touch explodes the weapon.
bool ThrownWeapon::ReturnsOnTouch(const PlayerController* player) const {
    return player && player->IsMove();
}

void ThrownWeapon::OnContactEnter(const engine::Collision& collision) {
    if (IsDeactivate || !collision.collider) return;
    engine::SceneObject& other = collision.collider->Owner();
    // A collision can come without contact points; the weapon's own position then stands in.
    const engine::Vec3 point =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
    if (other.Tag() == Tag::Player) {
        // The touched collider may sit on a child of the character, hence the search up through
        // the parents.
        const PlayerController* player = other.GetComponentInParent<PlayerController>();
        if (!player)
            engine::Log::Warning(TypeName(), " on '", GetTransform().Path(), "': '", other.transform.Path(),
                                 "' is tagged Player but has no PlayerController");
        if (ReturnsOnTouch(player))
            Return();
        else
            Explode(point);
        return;
    }
    // On the way out enemies are ignored, so the thrower cannot set off its own weapon. Objects
    // with other tags have no effect here in either direction.
    if (isReturn && other.Tag() == Tag::Enemy) Explode(point);
}

void ThrownWeapon::Return() {
    isReturn = true;
    engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
    // The arc has to stop first, or it would pull the same transform towards the target and still
    // end in OnLanded.
    tweens.KillAll(&Owner());
    // Read once for both the direction and the travel time: 6 units at a speedReturn of 12 take
    // half a second.
    const engine::Vec3 from = GetTransform().Position();
    // A unit vector towards the thrower, which the explosions on the way back pass on as the
    // force.
    direction = (enemyThrowPos - from).Normalized();
    engine::Ref<ThrownWeapon> self(this);
    // The tween library's default ease.
    tweens.Move(GetTransform(), enemyThrowPos, engine::Vec3::Distance(enemyThrowPos, from) / speedReturn)
        .OnComplete([self] {
            if (ThrownWeapon* weapon = self.Get()) weapon->OnReturned();
        });
}

void ThrownWeapon::DamageAround(float radius, int layerMask, const std::string& tag, engine::Vec3 force,
                                int amount, const std::string& cause) {
    const engine::Vec3 at = GetTransform().Position();
    engine::Collider* found = nullptr;
    // The buffer holds a single collider, so one call hurts at most one target. If the collider
    // found has another tag, the call ends without damage and without looking further.
    if (engine::Physics::OverlapSphereNonAlloc(at, radius, &found, 1, static_cast<uint32_t>(layerMask)) < 1 ||
        !found || found->Owner().Tag() != tag)
        return;
    HealthController* health = found->Owner().GetComponentInParent<HealthController>();
    if (!health) {
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(), "': '", found->GetTransform().Path(),
                             "' has no HealthController; the hit does no damage");
        return;
    }
    health->TakeDamage(at, force, amount, cause, nullptr);
}

// Ends the weapon but does not destroy it. The flag goes up first, so contacts are ignored while
// it shrinks.
void ThrownWeapon::Deactivate() {
    IsDeactivate = true;
    if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(false);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    // A flight or return still running would go on moving the weapon and then call OnLanded or
    // OnReturned, which for a bomb means another explosion.
    engine::TweenSystem::Of(GetWorld()).KillAll(&Owner());
    LevelPieces::ShrinkAndHide(Owner(), 0.0f, ShrinkSeconds, engine::Ease::OutQuad);
}

// Drops the weapon instead of ending it: the flag makes it harmless to touch, and a unit direction
// becomes an impulse of length 10. A missing body is only warned about, and the release still goes
// ahead.
void ThrownWeapon::Release(engine::Vec3 releaseDirection) {
    IsDeactivate = true;
    if (!rig.Get())
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(),
                             "': no body; the weapon does not fall");
    LevelPieces::Release(Owner(), releaseDirection * ReleaseImpulse, collider.Get(), rig.Get());
}

// Axe and Bomb name this type as their base. Of its methods only Release is registered; the flight
// steps are called from code.
void ThrownWeapon::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ThrownWeapon)
        .Base<BaseWeapon>()
        .Field("IsDeactivate", &ThrownWeapon::IsDeactivate)
        .Field("speedReturn", &ThrownWeapon::speedReturn)
        .Field("collider", &ThrownWeapon::collider)
        .Field("rig", &ThrownWeapon::rig)
        .Field("rotation", &ThrownWeapon::rotation)
        .Field("trail", &ThrownWeapon::trail)
        .Field("direction", &ThrownWeapon::direction)
        .Field("isReturn", &ThrownWeapon::isReturn)
        .Field("explosionRadius", &ThrownWeapon::explosionRadius)
        .Field("speed", &ThrownWeapon::speed)
        .Field("enemyThrowPos", &ThrownWeapon::enemyThrowPos)
        .Method("Release", &ThrownWeapon::Release);
}
