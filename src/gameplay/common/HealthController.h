#pragma once
// The health shared by the character and the enemies; every hit and heal passes through it. Death
// is decided by whoever listens to OnTakeDamage.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

class HealthController : public engine::Component {
public:
    int maxHealth = 100;
    // May fall below 0; nothing clamps it on damage.
    int currentHealth = 100;
    // While set, damage is ignored.
    bool isProtected = false;
    // (hit point, hit direction of length 1 or zero, remaining health, source: a Method name).
    engine::Event<engine::Vec3, engine::Vec3, int, const std::string&> OnTakeDamage;
    // (current health).
    engine::Event<int> OnHeal;

    int CurrentHealth() const { return currentHealth; }
    int MaxHealth() const { return maxHealth; }
    // `enemy` is the cause (a Method name); `g`, the attacker, is not used. Ignored while protected
    // or after the level has ended.
    void TakeDamage(engine::Vec3 hitPoint, engine::Vec3 hitForce, int damage, const std::string& enemy,
                    engine::SceneObject* g = nullptr);
    // Up to maxHealth, then OnHeal.
    void Heal(int amount);
    void SetProtected(bool protect) { isProtected = protect; }
    // Sets both, calls nothing.
    void SetMaxHealth(int maxHealth, int currentHealth);

    static void Register(engine::Registry& r);
};
