/*
 * Repeats a sword strike for as long as a weaker character stays in the attack area. Entering the
 * area starts a sequence that plays the attack clip at intervals, and leaving stops it. The
 * sequence itself deals no damage: that is done in TakeDamage, which checks again that the
 * character is still inside. While the attack state plays, the clip and movement overrides hold
 * back the base class so that the swing is not cut short.
 */
#include "gameplay/enemies/special/SwordEnemySpecial.h"

#include "core/common/Animation.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/enemies/special/SpecialEnemyRules.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
constexpr float StrikeSpeed = 20.0f;
constexpr float Transition = 0.1f;
constexpr float StrikeEvery = 1.5f;
} // namespace

// Asks the animator, not the loop handle, because the loop also runs through the pauses between
// strikes.
bool SwordEnemySpecial::Striking() const {
    EnemyAnimController* anim = animController.Get();
    return anim && anim->AnimatorState() == Animation::Enemy::Attack_1;
}

void SwordEnemySpecial::ChainClip(const std::string& clip) {
    if (!Striking()) SwordNormalEnemy::ChainClip(clip);
}

void SwordEnemySpecial::SetMovable(bool value) {
    // The call is dropped, not postponed, and for both values; an enemy that can patrol passes it
    // on even in mid-strike.
    if (!CanPatrol() && Striking()) return;
    SwordNormalEnemy::SetMovable(value);
}

void SwordEnemySpecial::OnDetectPlayerExit() {
    // The fast-attack area stays on when the character leaves the detect area.
    isPlayerInAreaDetect = false;
    if (!IsActiveAndEnabled()) return;
    ChainClip(Animation::Enemy::Idle_Detection);
}

void SwordEnemySpecial::OnPlayerEnterAttackArea() {
    // Set before the comparison, so it records that the character is inside, not that a strike is
    // under way.
    isPlayerInFastAttack = true;
    PlayerController* weaker = SpecialEnemyRules::EnterFastAttack(*this, attackArea.Get());
    if (!weaker) return;
    // A second entry replaces the running loop; otherwise two loops would strike in turn and the
    // first could no longer be stopped through the handle.
    if (_fastLoop) StopSequence(_fastLoop);
    _fastLoop = StartSequence(FastLoop(weaker));
}

void SwordEnemySpecial::OnPlayerExitAttackArea() {
    isPlayerInFastAttack = false;
    // With no loop running there is no strike to break off, so the current clip is left alone.
    if (!_fastLoop) return;
    StopSequence(_fastLoop);
    _fastLoop = {};
    if (EnemyAnimController* anim = animController.Get()) anim->PlayAnim(Animation::Enemy::Idle_1, 1.0f);
}

engine::Sequence SwordEnemySpecial::FastLoop(engine::Ref<PlayerController> player) {
    // The strike comes before the wait, so the first has no delay. The loop has no end of its own
    // and does not compare points again; it runs until its handle is stopped.
    while (true) {
        FastAttack(player.Get());
        co_await engine::Wait::Seconds(StrikeEvery);
    }
}

void SwordEnemySpecial::FastAttack(PlayerController* player) {
    (void)player;
    SpecialEnemyRules::FastAttack(*this);
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::Attack_1, StrikeSpeed, Transition);
}

void SwordEnemySpecial::TakeDamage() {
    // A character that left the area during the swing is missed.
    if (!isPlayerInFastAttack) return;
    PlayerController* player = PlayerController::Instance.Get();
    HealthController* health = player ? player->Owner().GetComponent<HealthController>() : nullptr;
    if (!health || health->CurrentHealth() <= 0) return;
    // The force points the way the enemy faces.
    const engine::Vec3 force =
        bodyDirection == ::Direction::Right ? engine::Vec3::Right() : engine::Vec3::Left();
    health->TakeDamage(GetTransform().Position(), force,
                       GamePlayData::isSpecialMode ? GetCurrentHealth() : damage, Method::Sword);
    AudioController::PlaySound(GameSound::SwordEnemyHit);
}

void SwordEnemySpecial::Register(engine::Registry& r) {
    auto type = ENGINE_COMPONENT(r, SwordEnemySpecial).Base<SwordNormalEnemy>();
    RegisterPoints(type);
}
