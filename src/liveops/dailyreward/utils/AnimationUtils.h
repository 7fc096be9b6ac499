#pragma once
// Timed sequences that move, scale, fade, colour, turn, pulse and shake interface elements, and the
// easing functions they take. Every sequence advances in scaled time once a frame; run it on a
// component of your own (StartSequence). The interpolating ones clamp the eased progress to [0, 1],
// so an overshooting ease never carries a property past its end value.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::Utils {

class AnimationUtils {
public:
    using EasingFunction = float (*)(float);

    static engine::Sequence ScaleAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                           engine::Vec3 to, float duration, EasingFunction easing = nullptr);
    static engine::Sequence AlphaAnimation(engine::Ref<engine::CanvasGroup> group, float from, float to,
                                           float duration, EasingFunction easing = nullptr);
    static engine::Sequence PositionAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                              engine::Vec3 to, float duration,
                                              EasingFunction easing = nullptr);
    static engine::Sequence ColorAnimation(engine::Ref<engine::Image> image, engine::Color from,
                                           engine::Color to, float duration, EasingFunction easing = nullptr);
    static engine::Sequence RotationAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                              engine::Vec3 to, float duration,
                                              EasingFunction easing = nullptr);
    // Base -> base * (1 + strength) -> base, each half over pulseDuration, while the condition holds.
    static engine::Sequence PulseAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 baseScale,
                                           float pulseStrength, float pulseDuration,
                                           std::function<bool()> continuePulsing);
    // shakeCount is kept for callers; the shake is random each frame and fades out over the duration.
    static engine::Sequence ShakeAnimation(engine::Ref<engine::SceneObject> target, float intensity,
                                           float duration, int shakeCount);
    static engine::Sequence DelayedCall(float delay, std::function<void()> callback);
    static engine::Sequence ClaimAnimation(engine::Ref<engine::SceneObject> target, float scaleMultiplier);
    static engine::Sequence UnlockAnimation(engine::Ref<engine::SceneObject> target,
                                            engine::Ref<engine::CanvasGroup> group, float delay);
    static engine::Sequence HoverAnimation(engine::Ref<engine::SceneObject> target, float scaleMultiplier);
    static engine::Sequence HoverEndAnimation(engine::Ref<engine::SceneObject> target);

    static float Linear(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInBack(float t);
    static float EaseOutBack(float t);
    static float EaseInOutBack(float t);
    static float EaseInBounce(float t);
    static float EaseOutBounce(float t);
    static float EaseInOutBounce(float t);
    static float EaseInSine(float t);
    static float EaseOutSine(float t);
    static float EaseInOutSine(float t);
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);
};

} // namespace RerozEvavLiveOps::DailyReward::Utils
