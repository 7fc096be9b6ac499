/*
 * Gives the inherited patrol the shield clips by overriding the two getters that MoveEnemy asks
 * for a clip name before each cross-fade.
 */
#include "gameplay/enemies/ShieldEnemyMove.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"

using GameResources::Scripts::Common::Animation;

std::string ShieldEnemyMove::GetAnimWalk() const {
    return Animation::Enemy::Walk_Shield;
}

std::string ShieldEnemyMove::GetAnimWalkTurn() const {
    return Animation::Enemy::Walk_Turn_Shield;
}

void ShieldEnemyMove::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ShieldEnemyMove).Base<MoveEnemy>();
}
