/*
 * Repeats a cycle of one charge, two bomb throws and a drain, handing each throw to an animation
 * event: Attack raises isThrow and waits, and TakeDamage launches the held bomb, makes the next
 * one and lowers the flag. Leaving the attack area does not cut a begun cycle short, because
 * EndAttack waits for isAttacking to fall before it stops the loop; coming back in time cancels
 * that wait. In a knock-back the hoverboard is moved separately from the body, and ReAnchor then
 * brings the root after them. Death stops the movement first and lets go of the bombs last.
 */
#include "gameplay/enemies/bosses/Goblin.h"

#include "core/common/Animation.h"
#include "engine/animation/AimSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/bosses/BombGoblin.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float Transition = 0.1f;
constexpr float AimWeight = 0.5f;
constexpr float AfterThrow = 0.5f;
constexpr float KnockBackSeconds = 0.75f;
constexpr float GrowSeconds = 0.5f;
} // namespace

void Goblin::OnEnable() {
    BaseMiniBoss::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &Goblin::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &Goblin::OnPlayerExitAttackArea);
    } else {
        engine::Log::Warning(Where(), ": no attack area; it never attacks");
    }
    if (EnemyAnimController* anim = animController.Get()) anim->OnTakeDamage.Add(this, &Goblin::TakeDamage);
    if (engine::AimSolver* arm = animIK.Get()) arm->SetEnabled(true);
}

void Goblin::OnDisable() {
    BaseMiniBoss::OnDisable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &Goblin::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &Goblin::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get())
        anim->OnTakeDamage.Remove(this, &Goblin::TakeDamage);
    if (engine::AimSolver* arm = animIK.Get()) arm->SetEnabled(false);
    // Both flags are cleared for the next enable. A leftover isAttacking would make
    // OnPlayerEnterAttackArea return early, and no attack loop would start.
    isAttacking = false;
    isThrow = false;
}

// Both area handlers change the aim through here: weight 0.5 towards the character on entry, and 0
// without a target on exit.
void Goblin::SetWeightIK(float weight, engine::SceneObject* target) {
    _blend.Set(*this, animIK, weight, timeSetWeightIK, target, engine::Ref<BaseEnemy>(this));
}

void Goblin::OnPlayerEnterAttackArea() {
    PlayerController* player = PlayerController::Instance.Get();
    SetWeightIK(AimWeight, player ? &player->Owner() : nullptr);
    isPlayerInAreaAttack = true;
    // A character that came back before the running cycle ended keeps the goblin attacking.
    if (_endAttack) StopSequence(_endAttack);
    _endAttack = {};
    // The running loop reads isPlayerInAreaAttack again when its cycle ends and carries on by
    // itself. Starting another one here would have two loops driving one bar.
    if (isAttacking) return;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Idle, 1.0f, Transition);
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = StartSequence(Attack());
}

void Goblin::OnPlayerExitAttackArea() {
    isPlayerInAreaAttack = false;
    // An exit reported while the goblin is disabled just records that the character is gone; no
    // blend or sequence is started.
    if (!IsActiveAndEnabled()) return;
    SetWeightIK(0.0f, nullptr);
    if (_endAttack) StopSequence(_endAttack);
    _endAttack = StartSequence(EndAttack());
}

engine::Sequence Goblin::EndAttack() {
    // A cycle that has begun is always finished.
    co_await engine::Wait::While([this] { return isAttacking; });
    // If the character left during charging, isAttacking was false and the charge is cut off here.
    // If it left after the first throw was ordered, the cycle has already run through its drain.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
    // Cleared last, so that a later entry does not try to stop a sequence that has already
    // finished.
    _endAttack = {};
}

engine::Sequence Goblin::Attack() {
    while (!isDied && isPlayerInAreaAttack) {
        co_await engine::Wait::Until([this] { return ChargeFrame(); });
        // Raised after the charge, not before it: this is the point from which a cycle is
        // completed even if the character leaves.
        isAttacking = true;
        for (int i = 0; i < 2; ++i) {
            // Raised before the clip is asked for, so the clip's event cannot come first and have
            // its clearing of the flag overwritten.
            isThrow = true;
            // The second cross-fade to the clip already playing is ignored: the second throw comes
            // from the clip's next pass.
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::MiniBoss::Attack, 1.0f, Transition);
            // Released by TakeDamage, or by BeginHit when a hit interrupts the throw.
            co_await engine::Wait::While([this] { return isThrow; });
            co_await engine::Wait::Seconds(AfterThrow);
        }
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
        co_await engine::Wait::Until([this] { return DrainFrame(); });
        isAttacking = false;
    }
}

void Goblin::TakeDamage() {
    if (BombGoblin* held = bomb.Get())
        held->Throw(&Owner());
    else
        engine::Log::Warning(Where(), ": no bomb in hand to throw");
    // The thrown bomb is let go before CreateBomb, which may return without making another. The
    // hand then counts as empty, and the same bomb cannot be thrown twice.
    bomb.Reset();
    CreateBomb();
    // Lowered even when there was no bomb to throw; otherwise Attack would wait for good.
    isThrow = false;
}

void Goblin::CreateBomb() {
    if (isDied) return;
    engine::SceneObject* hand = parentBomb.Get();
    if (!hand || !bombTemplate) {
        engine::Log::Warning(Where(), hand ? ": no bomb template" : ": no hand", "; no new bomb is made");
        return;
    }
    engine::SceneObject* made = GetWorld().Instantiate(*bombTemplate, hand->transform.Position(),
                                                       hand->transform.Rotation(), &hand->transform);
    // The hand stays empty in this case, and the next throw logs a warning.
    if (!made) return;
    bomb = made->GetComponent<BombGoblin>();
    // The bomb grows from nothing to full size in 0.5 s, with OutBack swelling slightly past it
    // before settling. Attack pauses for the same 0.5 s after a throw, so the next one is ordered
    // about when the new bomb is fully grown.
    made->transform.SetLocalScale(engine::Vec3::Zero());
    engine::TweenSystem::Of(GetWorld())
        .Scale(made->transform, engine::Vec3::One(), GrowSeconds)
        .SetEase(engine::Ease::OutBack);
}

void Goblin::BeginHit() {
    // The attack area stays on and the loop goes on from where it was; a throw ordered is dropped.
    isAttacking = false;
    // This also frees Attack from its wait for the clip's event, so the loop goes on to its pause.
    isThrow = false;
}

// The board gets a tween of its own to the same point. KnockBackSeconds has to match the base's
// 0.75 s, or board and body would arrive at different times.
void Goblin::KnockBack(engine::Vec3 point) {
    BaseMiniBoss::KnockBack(point);
    if (engine::SceneObject* board = modelHoverboard.Get())
        engine::TweenSystem::Of(GetWorld())
            .Move(board->transform, point, KnockBackSeconds)
            .SetEase(engine::Ease::Linear);
}

const std::string& Goblin::SettleClip() const {
    return Animation::MiniBoss::Look;
}

void Goblin::ReAnchor(engine::Vec3 point) {
    engine::SceneObject* board = modelHoverboard.Get();
    // The board is detached while the root moves, because a child would be carried along a second
    // time. With the root at x = 0 and the board already knocked back to x = 3, moving the root to
    // 3 would take an attached board to 6.
    if (board) board->transform.SetParent(nullptr, true);
    BaseMiniBoss::ReAnchor(point);
    if (board) board->transform.SetParent(model ? &model->transform : &GetTransform(), true);
}

float Goblin::MoveToPoint(engine::SceneObject& point) {
    const engine::Vec3 target = point.transform.Position();
    // At speed 8 a way-point 12 units off takes 1.5 s. OutCubic makes the start fast and the end
    // slow without changing that total, so the returned time holds for the caller.
    const float seconds = engine::Vec3::Distance(GetTransform().Position(), target) / speed;
    engine::TweenSystem::Of(GetWorld()).Move(GetTransform(), target, seconds).SetEase(engine::Ease::OutCubic);
    return seconds;
}

void Goblin::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    const bool wasDead = isDied;
    if (!wasDead) {
        engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
        // Knock-back tweens run on the two models and the glide to a way-point on the root, so all
        // three are stopped before the base handles the death. Otherwise they could go on moving a
        // dead goblin.
        if (engine::SceneObject* body = modelGoblin.Get()) tweens.KillAll(body);
        if (engine::SceneObject* board = modelHoverboard.Get()) tweens.KillAll(board);
        tweens.KillAll(&Owner());
    }
    BaseMiniBoss::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (Detect* area = attackArea.Get()) area->SetEnabled(false);
    // Both bombs still with the goblin are pushed along the killing blow's direction. One already
    // thrown is out of reach here, since TakeDamage dropped the reference to it.
    if (BombGoblin* spare = bomb2.Get()) spare->Release(direction);
    if (BombGoblin* held = bomb.Get()) held->Release(direction);
    if (engine::SceneObject* bars = canvas.Get()) bars->SetActive(false);
}

void Goblin::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Goblin)
        .Base<BaseMiniBoss>()
        .Field("modelGoblin", &Goblin::modelGoblin)
        .Field("modelHoverboard", &Goblin::modelHoverboard)
        .Field("animIK", &Goblin::animIK)
        .Field("parentBomb", &Goblin::parentBomb)
        .Field("bombTemplate", &Goblin::bombTemplate)
        .Field("bomb", &Goblin::bomb)
        .Field("bomb2", &Goblin::bomb2)
        .Field("timeSetWeightIK", &Goblin::timeSetWeightIK, 0.0f, 60.0f)
        .Field("isAttacking", &Goblin::isAttacking)
        .Field("isThrow", &Goblin::isThrow)
        .Method("OnPlayerEnterAttackArea", &Goblin::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &Goblin::OnPlayerExitAttackArea)
        .Method("TakeDamage", &Goblin::TakeDamage)
        .Method("CreateBomb", &Goblin::CreateBomb);
}
