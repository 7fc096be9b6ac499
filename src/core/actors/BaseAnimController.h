#pragma once
// Animator wrapper shared by the character and the enemies: remembers the last state it started,
// so a cross-fade to the playing state restarts nothing, and freezes the pose while disabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Registry;
class Animator;
} // namespace engine

class BaseAnimController : public engine::Component {
public:
    // State played by default, set per template.
    std::string AnimDefault;
    // Set while the component is disabled.
    bool isPause = false;
    // The last state name started; empty at first.
    std::string currentAnim;

    const std::string& CurrentAnim() const { return currentAnim; }
    // Nothing when `anim` is the current state, when disabled or paused. Durations, offset and
    // transition time are normalised to the state's length.
    virtual void CrossFade(const std::string& anim, float speed = 1.0f,
                           float normalizedTransitionDuration = 0.1f, int layer = 0,
                           float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    // CrossFade(AnimDefault, 1, 0.1, 0, 0, 0).
    virtual void CrossFadeDefault();
    // Plays at once from the normalised time, replaying the current state too.
    void Play(const std::string& anim, int layer = 0, float normalizedTime = 0.0f, float speed = 1.0f);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Set in the template.
    engine::Ref<engine::Animator> _animator;
};
