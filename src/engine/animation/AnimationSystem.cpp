#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    if (animator._listedAt != Animator::NotListed) return;
    animator._listedAt = static_cast<uint32_t>(_animators.size());
    _animators.emplace_back(&animator);
    ++_count;
}

// Leaves the entry where it is, dropped at the next pass, so removing one costs the same for any
// number of them.
void AnimationSystem::Remove(Animator& animator) {
    if (animator._listedAt == Animator::NotListed) return;
    animator._listedAt = Animator::NotListed;
    --_count;
}

void AnimationSystem::OnAnimate(float deltaTime) {
    // An entry counts while its animator is there and still listed at that place (one removed and
    // added again has a new entry further on).
    uint32_t kept = 0;
    for (uint32_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i].Get(); a && a->_listedAt == i) {
            a->_listedAt = kept;
            _animators[kept++] = _animators[i];
        }
    _animators.resize(kept);
    // Events may enable, disable or create animators: the pass covers the entries it began with,
    // each as it is when its turn comes, and those added meanwhile wait for the next frame.
    float unscaled = _world.Times().unscaledDeltaTime;
    for (size_t i = 0; i < kept; ++i) {
        Animator* a = _animators[i].Get();
        if (!a || !a->IsActiveAndEnabled() || a->IsDestroying()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
    }
}

} // namespace engine
