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

// Leaves a hole, closed at the next pass, so removing one costs the same for any number of them.
void AnimationSystem::Remove(Animator& animator) {
    if (animator._listedAt == Animator::NotListed) return;
    _animators[animator._listedAt].Reset();
    animator._listedAt = Animator::NotListed;
    --_count;
}

void AnimationSystem::OnAnimate(float deltaTime) {
    uint32_t kept = 0;
    for (const Ref<Animator>& ref : _animators)
        if (Animator* a = ref.Get()) {
            a->_listedAt = kept;
            _animators[kept++] = ref;
        }
    _animators.resize(kept);
    // A snapshot: events may enable, disable or create animators.
    _snapshot.assign(_animators.begin(), _animators.end());
    float unscaled = _world.Times().unscaledDeltaTime;
    for (auto& ref : _snapshot) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled() || a->IsDestroying()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
    }
}

} // namespace engine
