/*
 * Starts animator states by name and remembers the last one started. CrossFade skips a state that
 * is already current, while Play restarts it; both record the name and set the animator's speed.
 * Enabling and disabling the component switches the animator with it, and the remembered name
 * survives the pause.
 */
#include "core/actors/BaseAnimController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void BaseAnimController::CrossFade(const std::string& anim, float speed, float normalizedTransitionDuration,
                                   int layer, float normalizedTimeOffset, float normalizedTransitionTime) {
    if (anim == currentAnim || !Enabled() || isPause) return;
    engine::Animator* animator = _animator.Get();
    if (!animator) {
        engine::Log::Warning("BaseAnimController on '", GetTransform().Path(), "': no animator; '", anim,
                             "' is not played");
        return;
    }
    animator->CrossFade(anim, normalizedTransitionDuration, layer, normalizedTimeOffset,
                        normalizedTransitionTime);
    // Recorded only once the animator has been given the state, so a call that found no animator
    // can be tried again.
    currentAnim = anim;
    animator->speed = speed;
}

// Goes through the virtual CrossFade, so a subclass's override applies here too.
void BaseAnimController::CrossFadeDefault() {
    CrossFade(AnimDefault, 1.0f, 0.1f, 0, 0.0f, 0.0f);
}

// Tests neither the current state nor isPause nor whether the component is enabled, so it takes
// effect where CrossFade would return early.
void BaseAnimController::Play(const std::string& anim, int layer, float normalizedTime, float speed) {
    engine::Animator* animator = _animator.Get();
    if (!animator) {
        engine::Log::Warning("BaseAnimController on '", GetTransform().Path(), "': no animator; '", anim,
                             "' is not played");
        return;
    }
    animator->Play(anim, layer, normalizedTime);
    currentAnim = anim;
    animator->speed = speed;
}

void BaseAnimController::OnEnable() {
    // Has to be cleared before the CrossFade below, which returns while it is set. That call
    // starts AnimDefault when nothing has been played yet; otherwise the name equals currentAnim
    // and the animator just carries on.
    isPause = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    // The equality test in CrossFade restarts nothing when the state is already playing.
    CrossFade(currentAnim.empty() ? AnimDefault : currentAnim, 1.0f, 0.1f);
}

void BaseAnimController::OnDisable() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    isPause = true;
}

void BaseAnimController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BaseAnimController)
        .Field("AnimDefault", &BaseAnimController::AnimDefault)
        .Field("_animator", &BaseAnimController::_animator)
        .Method("CrossFadeDefault", &BaseAnimController::CrossFadeDefault);
}
