#pragma once
// The patrol of shield enemies, with the shield walk and turn clips.

#include "gameplay/enemies/MoveEnemy.h"

class ShieldEnemyMove : public MoveEnemy {
public:
    std::string GetAnimWalk() const override;
    std::string GetAnimWalkTurn() const override;

    static void Register(engine::Registry& r);
};
