/*
 * Runs what the mini bosses share: facing the character, taking contact damage, the reaction to a
 * hit and the health and attack bars. Contacts only pass damage to the health controller; GetHit
 * starts the hit sequence, which knocks the model back, moves the root to where it landed and
 * jumps to the next way-point. While that sequence runs, isHit stops the turning and further
 * contacts. The knock-back moves only the model, so ReAnchor must bring the root along before the
 * jump. The bar steps advance one frame per call and report when they are done.
 */
#include "gameplay/enemies/bosses/BaseMiniBoss.h"

#include "core/common/Animation.h"
#include "core/common/LayerGame.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/player/PlayerController.h"

#include <algorithm>

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::LayerGame;
using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr int ContactDamage = 10;
constexpr float Transition = 0.1f;
constexpr float TurnSeconds = 0.5f;
constexpr float BarSeconds = 0.5f;
constexpr float KnockBackDistance = 3.0f;
// Used both for the knock-back tween and for the wait in HitAction, so the root is not re-anchored
// before the model has arrived.
constexpr float KnockBackSeconds = 0.75f;
constexpr float SettleSeconds = 0.2f;
constexpr float CastShrink = 0.95f;
constexpr float JumpPower = 2.0f;
constexpr float DrainPerSecond = 2.0f;
constexpr float MinLength = 1e-5f;
} // namespace

void BaseMiniBoss::SetCanAttack(bool value) {
    if (Detect* area = attackArea.Get()) area->SetEnabled(value);
}

void BaseMiniBoss::SetWakeUp(bool value) {
    IsWakeUp = value;
    SetCanAttack(value);
}

void BaseMiniBoss::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                   const std::string& enemy) {
    BaseEnemy::OnHealthChanged(hitPoint, hitForce, currentHealth, enemy);
    engine::Image* bar = hpBar.Get();
    HealthController* health = healthController.Get();
    // A maximum of 0 would make the ratio below a division by zero.
    if (!bar || !health || health->MaxHealth() <= 0) return;
    // Both values are cast because integer division would give 0 for anything below full health;
    // 20 of 50 gives 0.4.
    const float to = static_cast<float>(health->CurrentHealth()) / static_cast<float>(health->MaxHealth());
    // The tween outlives this call, so it holds a reference that it checks on each update instead
    // of a raw pointer.
    engine::Ref<engine::Image> image(bar);
    engine::TweenSystem::Of(GetWorld())
        .Float(image, bar->FillAmount(), to, BarSeconds,
               [image](float value) {
                   if (engine::Image* i = image.Get()) i->SetFillAmount(value);
               })
        .SetEase(engine::Ease::Linear);
}

void BaseMiniBoss::GetHit(engine::Vec3 hitPoint, engine::Vec3 direction) {
    OnGetHit.Raise();
    // Counted before the sequence starts, since HitAction uses countHit - 1 as its way-point
    // index.
    countHit += 1;
    StartSequence(HitAction(hitPoint, direction));
}

void BaseMiniBoss::OnFrame() {
    // HitAction moves and re-parents the model, so the boss does not turn during a hit.
    if (isDied || isHit) return;
    LookPlayer();
}

void BaseMiniBoss::LookPlayer() {
    PlayerController* player = PlayerController::Instance.Get();
    engine::SceneObject* knocked = KnockedModel();
    if (!player || !player->IsMove() || !knocked) return;
    const float x = player->GetTransform().Position().x;
    // Measured from the object that the knock-back moves, not from the root. A character at x 4
    // and a boss at x 6 facing Right gives a flip to Left; equal x changes nothing.
    const float own = knocked->transform.Position().x;
    if ((x > own && bodyDirection == ::Direction::Left) || (x < own && bodyDirection == ::Direction::Right))
        FlipBody();
}

void BaseMiniBoss::FlipBody() {
    bodyDirection = OppositeDirection(bodyDirection);
    // A second flip within the 0.5 s turn would otherwise leave two tweens driving the same
    // rotation.
    taskRotation.Kill();
    if (engine::SceneObject* turned = model.Get())
        taskRotation =
            engine::TweenSystem::Of(GetWorld())
                .LocalRotate(turned->transform,
                             bodyDirection == ::Direction::Right ? rotationRight : rotationLeft, TurnSeconds)
                .SetEase(engine::Ease::InOutExpo);
    // The area's direction is reversed, not set, so it stays in step with the body only if each
    // change of bodyDirection comes with one reversal.
    if (Detect* area = attackArea.Get()) area->SetDirection(-area->Direction());
}

void BaseMiniBoss::OnContactEnter(const engine::Collision& collision) {
    if (isDied || isHit || !collision.owner) return;
    engine::SceneObject& other = *collision.owner;
    // Calling front() on an empty contact list is undefined, so the boss's own position stands in
    // for the contact point.
    const engine::Vec3 point =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    HealthController* health = healthController.Get();
    if (other.CompareTag(Tag::Player)) {
        PlayerController* player = other.GetComponentInParent<PlayerController>();
        // The controller is looked up through the parents because the tagged object that was
        // touched may be a child of it. A character that is not moving does no damage.
        if (!player || !player->IsMove()) return;
        const engine::Vec3 force = player->MoveDirection();
        ShowBlood(point, force);
        if (health) health->TakeDamage(point, force, ContactDamage, Method::Player, &other);
        return;
    }
    if (other.CompareTag(Tag::Dumbbell)) {
        // Points from the collider's position to the contact: from (1, 0, 0) to (3, 0, 0) gives
        // (2, 0, 0), normalised to (1, 0, 0). When the two nearly coincide there is no usable
        // direction, so zero is passed on.
        engine::Vec3 force = point - collision.collider->GetTransform().Position();
        force = force.Length() > MinLength ? force / force.Length() : engine::Vec3::Zero();
        if (health) health->TakeDamage(point, force, ContactDamage, Method::Dumbbell);
    }
}

// Moves only the model's object; the root stays behind until ReAnchor. The tween runs on its own
// and HitAction does the waiting.
void BaseMiniBoss::KnockBack(engine::Vec3 point) {
    if (engine::SceneObject* knocked = KnockedModel())
        engine::TweenSystem::Of(GetWorld())
            .Move(knocked->transform, point, KnockBackSeconds)
            .SetEase(engine::Ease::OutQuart);
}

const std::string& BaseMiniBoss::SettleClip() const {
    return Animation::MiniBoss::Idle;
}

void BaseMiniBoss::ReAnchor(engine::Vec3 point) {
    engine::SceneObject* turned = model.Get();
    engine::SceneObject* knocked = KnockedModel();
    if (!turned || !knocked) return;
    // Both are detached first because moving the root carries its children along: with the root at
    // x 0 and the knocked object at x 3, moving the root to 3 would push the object to 6. The
    // parents are then restored from the outside in, the model under the root and the knocked
    // object under the model.
    knocked->transform.SetParent(nullptr, true);
    turned->transform.SetParent(nullptr, true);
    GetTransform().SetPosition(point);
    turned->transform.SetPosition(point);
    turned->transform.SetParent(&GetTransform(), true);
    knocked->transform.SetParent(&turned->transform, true);
}

float BaseMiniBoss::MoveToPoint(engine::SceneObject& point) {
    const engine::Vec3 target = point.transform.Position();
    // Distance over speed: 6 units at a speed of 3 take 2 s. The speed must not be 0 here; its
    // field is registered with a range starting at 0.001.
    const float seconds = engine::Vec3::Distance(GetTransform().Position(), target) / speed;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Jump, 1.0f, Transition);
    engine::TweenSystem::Of(GetWorld())
        .Jump(GetTransform(), target, JumpPower, 1, seconds)
        .SetEase(engine::Ease::Linear);
    // The jump is still running at this point; the caller has to wait this long before treating
    // the boss as landed.
    return seconds;
}

engine::Sequence BaseMiniBoss::HitAction(engine::Vec3 hitPoint, engine::Vec3 direction) {
    (void)hitPoint;
    // A hit that comes during the sequence ends here, so only one run at a time owns isHit, the
    // collider and the model's parents.
    if (isHit || isDied) co_return;
    isHit = true;
    // Stays off until the jump to the way-point is over.
    if (engine::Collider* body = collider.Get()) body->SetEnabled(false);
    BeginHit();
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Hit, 1.0f, Transition);

    // Keeps the knock-back in the x/y plane.
    direction.z = 0.0f;
    engine::Transform& root = GetTransform();
    float distance = KnockBackDistance;
    if (engine::BoxCollider* box = boxCollider.Get()) {
        origin = root.Position() + box->Center();
        orientation = root.Rotation();
        // Half of the scaled size, as the cast expects: a 2 x 4 x 1 box at scale 1 gives (1, 2,
        // 0.5).
        boxHalfExtents = engine::Vec3::Scale(box->Size(), root.LossyScale()) * 0.5f;
        // The inverted mask lets the cast hit everything except pieces, enemies and the character,
        // so only the surroundings shorten the knock-back.
        const uint32_t mask =
            ~static_cast<uint32_t>(LayerGame::Piece() | LayerGame::Enemy() | LayerGame::Player());
        // The box is cast at 95 percent of its size, so surfaces it already rests against are less
        // likely to count as hits at the start. An obstacle 1.2 units away cuts the distance to
        // 1.2; with no hit it stays 3.
        if (engine::Physics::BoxCast(origin, boxHalfExtents * CastShrink, direction, hitInfo, orientation,
                                     KnockBackDistance, mask))
            distance = hitInfo.distance;
    } else {
        engine::Log::Warning(Where(), ": no box collider to size the knock-back; it goes the full 3 units");
    }
    engine::SceneObject* knocked = KnockedModel();
    // The same point is the tween's goal and later the root's new position, so it is worked out
    // once, before anything moves.
    const engine::Vec3 point =
        (knocked ? knocked->transform.Position() : root.Position()) + direction * distance;
    KnockBack(point);
    co_await engine::Wait::Seconds(KnockBackSeconds);

    if (EnemyAnimController* anim = animController.Get()) anim->CrossFade(SettleClip(), 1.0f, Transition);
    co_await engine::Wait::Seconds(SettleSeconds);
    ReAnchor(point);

    // Way-points are used in hit order: a count of 3 picks points[2]. An index past the end and an
    // empty entry both give null and lead to the warning branch.
    const size_t index = static_cast<size_t>(countHit - 1);
    if (engine::SceneObject* target = index < points.size() ? points[index].Get() : nullptr) {
        co_await engine::Wait::Seconds(MoveToPoint(*target));
    } else {
        // More hits than way-points: it stays where it was knocked to and fights on from there.
        engine::Log::Warning(Where(), ": no way-point for hit ", countHit, "; it stays where it is");
    }

    if (engine::Collider* body = collider.Get()) body->SetEnabled(true);
    // Cleared before EndHit, so the hook runs with the boss already able to turn and be hit again.
    isHit = false;
    EndHit();
}

// Adds one frame of charge and returns true once the bar is full; at a fill speed of 0.5 an empty
// bar takes 2 s. A missing bar or a dead boss also returns true, so a loop waiting for the result
// does not hang.
bool BaseMiniBoss::ChargeFrame() {
    engine::Image* bar = attackBar.Get();
    if (!bar || isDied) return true;
    bar->SetFillAmount(std::min(1.0f, bar->FillAmount() + engine::Time::DeltaTime() * speedFillAttackBar));
    return bar->FillAmount() >= 1.0f;
}

// The counterpart of ChargeFrame, with the same early result. At 2 per second a full bar empties
// in 0.5 s.
bool BaseMiniBoss::DrainFrame() {
    engine::Image* bar = attackBar.Get();
    if (!bar || isDied) return true;
    bar->SetFillAmount(std::max(0.0f, bar->FillAmount() - engine::Time::DeltaTime() * DrainPerSecond));
    return bar->FillAmount() <= 0.0f;
}

void BaseMiniBoss::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BaseMiniBoss)
        .Base<BaseEnemy>()
        .Field("boxCollider", &BaseMiniBoss::boxCollider)
        .Field("model", &BaseMiniBoss::model)
        .Field("canvas", &BaseMiniBoss::canvas)
        .Field("hpBar", &BaseMiniBoss::hpBar)
        .Field("attackBar", &BaseMiniBoss::attackBar)
        .Field("fxHit", &BaseMiniBoss::fxHit)
        .Field("points", &BaseMiniBoss::points)
        .Field("countHit", &BaseMiniBoss::countHit)
        .Field("speedFillAttackBar", &BaseMiniBoss::speedFillAttackBar, 0.0f, 100.0f)
        .Field("isHit", &BaseMiniBoss::isHit)
        .Field("speed", &BaseMiniBoss::speed, 0.001f, 1000.0f)
        .Field("rotationLeft", &BaseMiniBoss::rotationLeft)
        .Field("rotationRight", &BaseMiniBoss::rotationRight)
        .Method("LookPlayer", &BaseMiniBoss::LookPlayer)
        .Method("FlipBody", &BaseMiniBoss::FlipBody);
}
