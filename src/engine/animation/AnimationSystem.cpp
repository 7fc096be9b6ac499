#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    Ref<Animator> ref(&animator);
    if (std::find(_animators.begin(), _animators.end(), ref) == _animators.end()) _animators.push_back(ref);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(_animators, Ref<Animator>(&animator));
}

void AnimationSystem::OnAnimate(float deltaTime) {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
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
