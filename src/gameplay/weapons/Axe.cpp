/*
 * Gives the axe its throw and its endings on top of the flight, contact and return logic of
 * ThrownWeapon. Only a contact leads to Explosion and damage; an axe that completes its arc or its
 * way back untouched just ends.
 */
#include "gameplay/weapons/Axe.h"

#include "core/actors/EffectPools.h"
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
constexpr int AxeDamage = 10;
constexpr float AxeSpin = 450.0f;
} // namespace

void Axe::Throw(engine::Vec3 throwPos, engine::Vec3 targetPos) {
    // Deactivate switches the trail and collider off, so a throw switches them on again.
    if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(true);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    if (engine::RigidBody* body = rig.Get()) body->SetIsKinematic(false);
    const float sign = SideOf(targetPos);
    // Distance over speed gives the flight time: 12 units at a speed of 6 take 2 seconds. The
    // distance runs from the axe's present position, while throwPos is only kept as the point to
    // return to.
    StartFlight(throwPos, targetPos, engine::Vec3::Distance(GetTransform().Position(), targetPos) / speed,
                sign * AxeSpin);
    ApplyThrowScale(sign, MultipliesScale());
}

// The plain axe does the same damage both ways; AxeSpecial tells them apart.
int Axe::DamageFor(bool) const {
    return AxeDamage;
}

float Axe::DamageRadius() const {
    return explosionRadius;
}

void Axe::OnLanded() {
    Deactivate();
}

void Axe::OnReturned() {
    Deactivate();
}

void Axe::Explode(engine::Vec3 point) {
    Explosion(point);
}

void Axe::DeactivateAxe() {
    Deactivate();
}

// The effect appears at pointHit, but the damage sphere is centred on the axe itself.
void Axe::Explosion(engine::Vec3 pointHit) {
    PlayPooledEffect<FxHitObjectProvider>(pointHit, TypeName() + " on '" + GetTransform().Path() + "'",
                                          "FxHitObjectProvider");
    // One flag picks layer, tag and damage together, so a returning axe looks for enemies and an
    // outgoing one for the character.
    const bool returning = isReturn;
    DamageAround(DamageRadius(), returning ? LayerGame::Enemy() : LayerGame::Player(),
                 returning ? Tag::Enemy : Tag::Player, direction, DamageFor(returning), Method::Axe);
    Deactivate();
}

void Axe::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Axe)
        .Base<ThrownWeapon>()
        .Method("DeactivateAxe", &Axe::DeactivateAxe)
        .Method("Explosion", &Axe::Explosion);
}
