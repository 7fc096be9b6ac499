#pragma once
// The rules of the special-levels mode, which each special kind adds to its ordinary twin: a fight
// is a comparison of points. The kinds register the interface "BaseSpecialEnemyController", by
// which the level finds them.

#include "engine/math/Math.h"

namespace engine {
struct Collision;
} // namespace engine
class BaseEnemy;
class BaseNormalEnemyController;
class Detect;
class EnemyPoint;
class PlayerController;

class SpecialEnemyRules {
public:
    static inline const char* const Interface = "BaseSpecialEnemyController";

    // Shows the enemy's current health on its label against the character's points.
    static void SetEnemyPoint(const BaseEnemy& enemy, EnemyPoint* label, int pointPlayer);
    // The travelling character's touch, replacing the ordinary 1-point hit: a character with at
    // least the enemy's points deals them all, a weaker one does nothing. False when the contact
    // was not the character's.
    static bool CharacterContact(BaseEnemy& enemy, const engine::Collision& collision);
    // Before the death is announced: the label goes and the character takes over the enemy's
    // points (its maximum and its current health both grow by the enemy's maximum).
    static void Absorb(const BaseEnemy& enemy, EnemyPoint* label);
    // The character came into the fast-attack `area`: the enemy turns to it and, when it is weaker,
    // returns it to be struck. Nothing while no level is being played or the area holds no character.
    static PlayerController* EnterFastAttack(BaseNormalEnemyController& enemy, Detect* area);
    // The common part of a fast attack: slow motion, and the body held still.
    static void FastAttack(BaseEnemy& enemy);
    // The axe and bomb kinds' blow: a blast at the character worth the enemy's points.
    static void BlastCharacter(const BaseEnemy& enemy, PlayerController& player);
};
