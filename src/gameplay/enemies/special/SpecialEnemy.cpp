/*
 * Layers the special-mode behaviour over a normal enemy class given as the template parameter. The
 * overrides add their step before or after the matching Normal method, and leave the shared rules
 * to SpecialEnemyRules, which is not a template and takes the enemy as an argument.
 * FastAttackSpecialEnemy adds a second detection area whose events set isPlayerInFastAttack and
 * may set off a blast.
 */
#include "gameplay/enemies/special/SpecialEnemy.h"

#include "core/common/Animation.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/melee/SwordNormalEnemy.h"
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/enemies/shooters/BombNormalEnemy.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;

template <typename Normal> void SpecialEnemy<Normal>::SetEnemyPoint(int pointPlayer) {
    SpecialEnemyRules::SetEnemyPoint(*this, _enemyPoint.Get(), pointPlayer);
}

template <typename Normal>
void SpecialEnemy<Normal>::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                           const std::string& enemy) {
    Normal::OnHealthChanged(hitPoint, hitForce, currentHealth, enemy);
    PlayerController* player = PlayerController::Instance.Get();
    // The character's current health serves as its points in the comparison. With no character
    // present, 0 is passed.
    SetEnemyPoint(player ? player->GetCurrentHealth() : 0);
}

template <typename Normal> void SpecialEnemy<Normal>::OnPlayerRevive(const std::any& obj) {
    (void)obj;
    // Members of a base that depends on the template parameter are not found by plain name, hence
    // the this-> here and below.
    this->SetCanAttack(true);
    if (EnemyAnimController* anim = this->animController.Get())
        anim->PlayAnim(Animation::Enemy::Idle_1, 1.0f);
}

template <typename Normal> void SpecialEnemy<Normal>::OnContactEnter(const engine::Collision& collision) {
    if (this->isDied) return;
    // A true result means the contact was dealt with as one with the character, so the normal
    // contact handling is skipped.
    if (SpecialEnemyRules::CharacterContact(*this, collision)) return;
    Normal::OnContactEnter(collision);
}

template <typename Normal>
void SpecialEnemy<Normal>::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Has to run before Normal::Death, which may set isDied. The check keeps a repeated Death call
    // from absorbing the same enemy twice.
    if (!this->isDied) SpecialEnemyRules::Absorb(*this, _enemyPoint.Get());
    Normal::Death(hitPoint, direction, enemy);
}

template <typename Normal> void FastAttackSpecialEnemy<Normal>::OnPlayerEnterFastAttackArea() {
    // Set before the attack starts, and whether or not the character is weaker, because
    // BombEnemySpecial reads it to choose its throw speed.
    this->isPlayerInFastAttack = true;
    // A null result means there is no one to blast, and then no fast attack starts; the flag above
    // stays set all the same.
    if (PlayerController* weaker = SpecialEnemyRules::EnterFastAttack(*this, fastAttack.Get()))
        FastAttack(weaker);
}

template <typename Normal> void FastAttackSpecialEnemy<Normal>::OnPlayerExitFastAttackArea() {
    // Clears only the flag; a fast attack already under way is not called off here.
    this->isPlayerInFastAttack = false;
}

template <typename Normal> void FastAttackSpecialEnemy<Normal>::FastAttack(PlayerController* player) {
    SpecialEnemyRules::FastAttack(*this);
    // The enemy's own part of the attack runs even with a null player; only the blast needs one.
    if (player) SpecialEnemyRules::BlastCharacter(*this, *player);
}

template <typename Normal> void FastAttackSpecialEnemy<Normal>::OnEnable() {
    Normal::OnEnable();
    // The fast-attack area is optional: without one the enemy keeps its normal attacks, and no
    // warning is logged.
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Add(this, &FastAttackSpecialEnemy::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Add(this, &FastAttackSpecialEnemy::OnPlayerExitFastAttackArea);
    }
}

// Must remove the same two handlers that OnEnable added, or the area could still start a fast
// attack on a disabled enemy.
template <typename Normal> void FastAttackSpecialEnemy<Normal>::OnDisable() {
    Normal::OnDisable();
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Remove(this, &FastAttackSpecialEnemy::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Remove(this, &FastAttackSpecialEnemy::OnPlayerExitFastAttackArea);
    }
}

// The member definitions are in this source file, so other files can link only to the versions
// instantiated here. A new enemy kind needs its own line; the sword enemy has the points layer but
// no fast attack.
template class SpecialEnemy<AxeNormalEnemy>;
template class SpecialEnemy<BombNormalEnemy>;
template class SpecialEnemy<SwordNormalEnemy>;
template class FastAttackSpecialEnemy<AxeNormalEnemy>;
template class FastAttackSpecialEnemy<BombNormalEnemy>;
