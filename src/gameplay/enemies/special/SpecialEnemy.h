#pragma once
// What each special kind adds to its ordinary twin `Normal`: the points label, fights decided by
// points, the character taking over the enemy's points at its death, and a fresh start after a
// revive. FastAttackSpecialEnemy adds the thrower kinds' fast-attack area, which blasts a weaker
// character that comes in. The kinds themselves are registered, never these templates.

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "gameplay/enemies/special/SpecialEnemyRules.h"

#include <any>
#include <string>

namespace engine {
struct Collision;
} // namespace engine
class Detect;
class EnemyPoint;
class PlayerController;

template <typename Normal> class SpecialEnemy : public Normal {
public:
    bool isPlayerInFastAttack = false;
    engine::Ref<EnemyPoint> _enemyPoint;

    void SetEnemyPoint(int pointPlayer);
    void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                         const std::string& enemy) override;
    void OnPlayerRevive(const std::any& obj) override;
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

protected:
    void OnContactEnter(const engine::Collision& collision) override;

    template <typename Kind> static void RegisterPoints(engine::TypeBuilder<Kind>& type) {
        type.Field("isPlayerInFastAttack", static_cast<bool Kind::*>(&SpecialEnemy::isPlayerInFastAttack))
            .Field("_enemyPoint", static_cast<engine::Ref<EnemyPoint> Kind::*>(&SpecialEnemy::_enemyPoint))
            .Method("SetEnemyPoint", static_cast<void (Kind::*)(int)>(&SpecialEnemy::SetEnemyPoint))
            .Implements(SpecialEnemyRules::Interface);
    }
};

template <typename Normal> class FastAttackSpecialEnemy : public SpecialEnemy<Normal> {
public:
    engine::Ref<Detect> fastAttack;

    void OnPlayerEnterFastAttackArea();
    void OnPlayerExitFastAttackArea();
    virtual void FastAttack(PlayerController* player);

protected:
    void OnEnable() override;
    void OnDisable() override;

    template <typename Kind> static void RegisterFastAttack(engine::TypeBuilder<Kind>& type) {
        type.Field("fastAttack",
                   static_cast<engine::Ref<Detect> Kind::*>(&FastAttackSpecialEnemy::fastAttack))
            .Method("OnPlayerEnterFastAttackArea",
                    static_cast<void (Kind::*)()>(&FastAttackSpecialEnemy::OnPlayerEnterFastAttackArea))
            .Method("OnPlayerExitFastAttackArea",
                    static_cast<void (Kind::*)()>(&FastAttackSpecialEnemy::OnPlayerExitFastAttackArea));
        SpecialEnemy<Normal>::RegisterPoints(type);
    }
};
