/*
 * Supplies the throw step of the bomb thrower. ThrowingNormalEnemy decides when a throw happens
 * and sets the held weapon's rotation first; the code here picks the target and the speed and
 * passes them to the bomb. The isTutorial flag switches both, and through AttacksOnce it also ends
 * the attack loop after one attack.
 */
#include "gameplay/enemies/shooters/BombNormalEnemy.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/weapons/Bomb.h"

namespace {
constexpr float TutorialSpeed = 0.3f;
} // namespace

void BombNormalEnemy::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    engine::Log::Info("Attack");
    Bomb* bomb = dynamic_cast<Bomb*>(&held);
    if (!bomb) return;
    engine::Vec3 target = targetPosition;
    if (isTutorial) {
        if (engine::SceneObject* fixed = targetBomb.Get())
            target = fixed->transform.Position();
        else
            engine::Log::Warning(Where(), ": tutorial thrower without targetBomb; throwing at the character");
    }
    bomb->Throw(hipPosition, target, isTutorial, isTutorial ? TutorialSpeed : 1.0f);
}

void BombNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BombNormalEnemy)
        .Base<ThrowingNormalEnemy>()
        .Field("isTutorial", &BombNormalEnemy::isTutorial)
        .Field("targetBomb", &BombNormalEnemy::targetBomb);
}
