#pragma once
// The gun-and-sword enemy: shoots at range like the gun enemy and switches to its sword up close;
// entering one fighting area stops the other's loop. At its death its gun stays in the level.

#include "engine/core/Sequence.h"
#include "gameplay/enemies/AimWeightBlend.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"

namespace engine {
class AimSolver;
} // namespace engine
class Gun;

class GunSwordNormalEnemy : public BaseNormalEnemyController {
public:
    engine::Ref<Detect> feelArea;
    engine::Ref<Detect> swordArea;
    bool isPlayerInAreaFeel = false;
    bool isPlayerInAreaSwordAttack = false;
    bool isPlayerInAreaGunAttack = false;
    engine::Ref<engine::AimSolver> animIKGun;
    engine::Ref<Gun> gun;
    float timeSetWeightIK = 0.5f;

    // All three areas together.
    void SetCanAttack(bool value) override;
    void OnFellPlayerEnter();
    void OnFellPlayerExit();
    void OnPlayerEnterGunArea();
    void OnPlayerExitGunArea();
    void OnPlayerEnterSwordArea();
    void OnPlayerExitSwordArea();
    void TakeDamage();
    void SetWeightIKGun(float weight, engine::SceneObject* target);
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    const std::string& StandClip() const override;

private:
    engine::Sequence GunLoop();
    engine::Sequence SwordLoop();
    void StopLoop();

    engine::SequenceHandle _attackLoop;
    AimWeightBlend _blend;
};
