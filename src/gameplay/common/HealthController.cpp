/*
 * Lowers and raises a health count and reports the new value through events. A hit passes the
 * guard and is subtracted before the listeners hear of it, so they receive the remaining health.
 */
#include "gameplay/common/HealthController.h"

#include "engine/core/Registry.h"
#include "gameplay/level/GamePlayData.h"

#include <algorithm>

void HealthController::TakeDamage(engine::Vec3 hitPoint, engine::Vec3 hitForce, int damage,
                                  const std::string& enemy, engine::SceneObject* g) {
    (void)g;
    if (isProtected || GamePlayData::isEndGame) return;
    currentHealth -= damage;
    if (OnTakeDamage.Empty()) return;
    // A force too short to divide by gives the zero vector. A force of (0, 3, 4) has length 5 and
    // is passed on as (0, 0.6, 0.8).
    engine::Vec3 direction =
        hitForce.Length() > 0.00001f ? hitForce / hitForce.Length() : engine::Vec3::Zero();
    OnTakeDamage.Raise(hitPoint, direction, currentHealth, enemy);
}

void HealthController::Heal(int amount) {
    // Healing 30 at 90 of 100 stops at 100. The event is raised even when nothing was gained.
    currentHealth = std::min(maxHealth, currentHealth + amount);
    OnHeal.Raise(currentHealth);
}

void HealthController::SetMaxHealth(int newMaxHealth, int newCurrentHealth) {
    maxHealth = newMaxHealth;
    currentHealth = newCurrentHealth;
}

void HealthController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, HealthController)
        .Field("maxHealth", &HealthController::maxHealth)
        .Field("currentHealth", &HealthController::currentHealth)
        .Field("isProtected", &HealthController::isProtected)
        .Method("Heal", &HealthController::Heal)
        .Method("SetProtected", &HealthController::SetProtected);
}
