#pragma once
// The shield enemy: never attacks; it stops and raises its shield while the character is in its
// attack area, and its shield knocks the character back.

#include "engine/core/Sequence.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"

class Shield;

class ShieldNormalEnemy : public BaseNormalEnemyController {
public:
    engine::Ref<engine::SceneObject> parentWeapon;
    engine::Ref<Shield> shield;
    engine::Ref<engine::SceneObject> hipBone;

    void SetCanAttack(bool value) override;
    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    // The block reaction, run by the shield.
    engine::Sequence BackHit();
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
