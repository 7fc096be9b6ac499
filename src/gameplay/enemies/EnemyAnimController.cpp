#include "gameplay/enemies/EnemyAnimController.h"

#include "core/common/Tag.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

using GameResources::Scripts::Common::Tag;

void EnemyAnimController::EventFlipFace() {
    ChangeFaceDirection.Raise();
}

void EnemyAnimController::EventFlipBody() {
    ChangeBodyDirection.Raise();
}

void EnemyAnimController::EventTakeDamage() {
    OnTakeDamage.Raise();
}

void EnemyAnimController::CrossFade(const std::string& anim, float speed, float normalizedTransitionDuration,
                                    int layer, float normalizedTimeOffset, float normalizedTransitionTime) {
    // The fall pose holds until the enemy touches ground again.
    if (Fall) return;
    // An authored transition may have left the clip last started (a throw or a strike back to its
    // idle): the clip that counts as playing is the animator's own.
    if (std::string state = AnimatorState(); !state.empty()) currentAnim = state;
    if (Owner().CompareTag(Tag::Enemy)) engine::Log::Warning("PlayAnim: ", anim, " with speed = ", speed);
    BaseAnimController::CrossFade(anim, speed, normalizedTransitionDuration, layer, normalizedTimeOffset,
                                  normalizedTransitionTime);
}

std::string EnemyAnimController::AnimatorState() const {
    engine::Animator* animator = _animator.Get();
    return animator ? animator->GetCurrentStateName() : std::string();
}

void EnemyAnimController::PlayAnim(const std::string& anim, float speed) {
    if (Fall) return;
    if (Owner().CompareTag(Tag::Enemy)) engine::Log::Warning("PlayAnim: ", anim, " with speed = ", speed);
    Play(anim, 0, 0.0f, speed);
}

void EnemyAnimController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, EnemyAnimController)
        .Base<BaseAnimController>()
        .Field("Fall", &EnemyAnimController::Fall)
        .Method("EventFlipFace", &EnemyAnimController::EventFlipFace)
        .Method("EventFlipBody", &EnemyAnimController::EventFlipBody)
        .Method("EventTakeDamage", &EnemyAnimController::EventTakeDamage);
}
