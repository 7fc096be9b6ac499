#pragma once
// The plain normal enemy: patrols its way-points (or stands in its idle clip), and when the
// character comes into its attack area it stops, faces the character and shows the "!" mark. It
// has no blow of its own; the character kills it by flying through it.

#include "gameplay/enemies/BaseNormalEnemyController.h"

class PatrolNormalEnemy : public BaseNormalEnemyController {
public:
    // Switches the attack area.
    void SetCanAttack(bool value) override;
    // Attack-area handlers.
    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    // Authoring commands: face right (resp. left) with body, face, rotation and attack cone.
    void RightDirection();
    void LeftDirection();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Turns face and body towards the character.
    void FaceCharacter();
    void SetAuthoredDirection(::Direction direction);
};
