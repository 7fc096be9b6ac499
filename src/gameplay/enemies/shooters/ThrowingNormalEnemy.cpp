/*
 * Handles the life of the weapon in the hand: thrown at a blow, replaced after a wait, dropped at
 * death. Blow finds both ends of the throw, Throw hands the weapon to the kind's ThrowHeld and
 * starts the re-arm sequence, and that sequence ends in CreateWeapon. The weapon reference ties
 * the steps together, because it names only what is in the hand and is emptied once the weapon is
 * thrown.
 */
#include "gameplay/enemies/shooters/ThrowingNormalEnemy.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/weapons/ThrownWeapon.h"

namespace {
constexpr float GrowSeconds = 0.5f;
constexpr float ThrowYaw = 90.0f;
} // namespace

void ThrowingNormalEnemy::Blow() {
    engine::SceneObject* hip = hipBone.Get();
    engine::SceneObject* center = CharacterBodyCenter();
    if (!hip || !center) {
        engine::Log::Warning(Where(),
                             hip ? ": no character to throw at" : ": no hip bone; the throw is skipped");
        return;
    }
    Throw(hip->transform.Position(), center->transform.Position());
}

void ThrowingNormalEnemy::Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    if (ThrownWeapon* held = weapon.Get()) {
        // Has to come before ThrowHeld, which takes over a weapon whose rotation is already set.
        held->GetTransform().SetEulerAngles({0.0f, ThrowYaw, 0.0f});
        ThrowHeld(*held, hipPosition, targetPosition);
        // Without this, a death during the re-arm wait would call Release on the weapon that is
        // already in flight.
        weapon.Reset();
    }
    // Also without a weapon in hand: two blows close together grow two new weapons.
    StartSequence(WaitAndCreateWeapon());
}

engine::Sequence ThrowingNormalEnemy::WaitAndCreateWeapon() {
    // The two waits differ once the game's time scale changes: at half speed, 1.5 s of game time
    // lasts 3 s of real time, while a real-time wait still lasts 1.5 s.
    if (RearmsInRealTime())
        co_await engine::Wait::RealSeconds(RearmSeconds());
    else
        co_await engine::Wait::Seconds(RearmSeconds());
    CreateWeapon();
}

void ThrowingNormalEnemy::CreateWeapon() {
    // The enemy can die while WaitAndCreateWeapon is still waiting, and a dead enemy must not grow
    // a new weapon.
    if (isDied) return;
    engine::SceneObject* hand = parentWeapon.Get();
    if (!hand || !weaponTemplate) {
        engine::Log::Warning(Where(), hand ? ": no weapon template" : ": no hand", "; no new weapon is made");
        return;
    }
    // Made as a child of the hand, so the new weapon follows the hand's animation until it is
    // thrown.
    engine::SceneObject* made = GetWorld().Instantiate(*weaponTemplate, hand->transform.Position(),
                                                       hand->transform.Rotation(), &hand->transform);
    if (!made) return;
    weapon = made->GetComponent<ThrownWeapon>();
    if (!weapon) engine::Log::Warning(Where(), ": the weapon template has no thrown weapon");
    // Set before the tween is started so that growth begins from nothing. OutBack goes slightly
    // past full size before it settles at 1, and the tween uses the same clock as the re-arm wait.
    made->transform.SetLocalScale(engine::Vec3::Zero());
    engine::TweenSystem::Of(GetWorld())
        .Scale(made->transform, engine::Vec3::One(), GrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaledTime(RearmsInRealTime());
}

void ThrowingNormalEnemy::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Taken before the base call can change isDied, so only the first Death lets go of the held
    // weapon.
    const bool wasDead = isDied;
    RangedNormalEnemy::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (ThrownWeapon* held = weapon.Get()) held->Release(direction);
}

void ThrowingNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ThrowingNormalEnemy)
        .Base<RangedNormalEnemy>()
        .Field("parentWeapon", &ThrowingNormalEnemy::parentWeapon)
        .Field("weaponTemplate", &ThrowingNormalEnemy::weaponTemplate)
        .Field("weapon", &ThrowingNormalEnemy::weapon)
        .Field("hipBone", &ThrowingNormalEnemy::hipBone)
        .Method("CreateWeapon", &ThrowingNormalEnemy::CreateWeapon);
}
