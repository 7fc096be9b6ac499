/*
 * Gives the bomb its throw and its explosion on top of the flight, contact and return logic of
 * ThrownWeapon. Landing, coming back to the thrower and an exploding contact all lead to the same
 * Explosion, which picks its victims by isReturn. A tutorial throw is the exception at landing.
 */
#include "gameplay/weapons/Bomb.h"

#include "core/actors/EffectPools.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/LayerGame.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/weapons/PooledEffect.h"

using GameResources::Scripts::Common::LayerGame;
using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float BombSpin = 360.0f;
} // namespace

void Bomb::Throw(engine::Vec3 throwPos, engine::Vec3 targetPos, bool tutorialThrow, float scaleSpeed) {
    if (engine::RigidBody* body = rig.Get()) body->SetIsKinematic(false);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    // Separate from the isTutorial field: this argument only stops the explosion at landing, while
    // the field governs touches and damage.
    _liesWhereLanded = tutorialThrow;
    const float sign = SideOf(targetPos);
    // scaleSpeed shortens the flight: 12 units at speed 6 take 2 seconds, and with a scaleSpeed of
    // 2 only 1. The product must not be zero.
    StartFlight(throwPos, targetPos,
                engine::Vec3::Distance(GetTransform().Position(), targetPos) / (speed * scaleSpeed),
                sign * BombSpin);
    ApplyThrowScale(sign, MultipliesScale());
    if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(true);
}

float Bomb::DamageRadius() const {
    return explosionRadius;
}

// A tutorial bomb returns even when player is null or standing still.
bool Bomb::ReturnsOnTouch(const PlayerController* player) const {
    return isTutorial || ThrownWeapon::ReturnsOnTouch(player);
}

// A bomb left lying is not deactivated, so a later touch can still send it back.
void Bomb::OnLanded() {
    if (!_liesWhereLanded) Explosion();
}

void Bomb::OnReturned() {
    Explosion();
}

// The contact point is not used; effect and damage are both centred on the bomb.
void Bomb::Explode(engine::Vec3) {
    Explosion();
}

void Bomb::DeactivateBomb() {
    Deactivate();
}

void Bomb::Explosion() {
    AudioController::PlaySound(GameSound::BombExplode);
    PlayPooledEffect<FxBombProvider>(GetTransform().Position(),
                                     TypeName() + " on '" + GetTransform().Path() + "'", "FxBombProvider");
    // A returning bomb passes on its direction of travel as the force, while one that goes off on
    // the way out passes a zero vector.
    if (isReturn)
        DamageAround(DamageRadius(), LayerGame::Enemy(), Tag::Enemy, direction, DamageReturn(), Method::Bomb);
    else
        DamageAround(DamageRadius(), LayerGame::Player(), Tag::Player, engine::Vec3(),
                     isTutorial ? 0 : damage, Method::Bomb);
    // Marks the bomb as ended, so later contacts cannot set it off again.
    Deactivate();
}

void Bomb::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Bomb)
        .Base<ThrownWeapon>()
        .Field("damage", &Bomb::damage)
        .Field("isTutorial", &Bomb::isTutorial)
        .Method("DeactivateBomb", &Bomb::DeactivateBomb)
        .Method("Explosion", &Bomb::Explosion);
}
