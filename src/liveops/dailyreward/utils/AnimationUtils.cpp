/*
 * Drives visual properties of scene objects over time, as coroutines that advance one step per
 * frame. Interpolate holds the common loop: the five property sequences give it a liveness check
 * and a setter, and the pulse, claim, unlock and hover sequences are built from such runs, awaited
 * one after another. The shake has its own loop, because it adds random offsets instead of
 * blending two values. Nothing is stored between calls, so two sequences on the same property of
 * one target overwrite each other; stop the earlier one before starting the next.
 */
#include "liveops/dailyreward/utils/AnimationUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/Random.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace RerozEvavLiveOps::DailyReward::Utils {

namespace {

// One interpolation: `apply(k)` with the eased, clamped progress each frame, then `apply(1)`.
template <typename Alive, typename Apply>
engine::Sequence Interpolate(Alive alive, Apply apply, float duration,
                             AnimationUtils::EasingFunction easing) {
    // The check is repeated after each wait, because the target can go away between frames; the
    // run then ends without touching it.
    if (!alive()) co_return;
    if (!easing) easing = &AnimationUtils::Linear;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the first apply, so the first value shown is already one frame in.
        // With a duration of 0.5 and frames of 0.2 s the easing receives 0.4, 0.8 and 1.2, and the
        // clamp keeps the last result within range.
        elapsed += engine::Time::DeltaTime();
        if (!alive()) co_return;
        apply(std::clamp(easing(elapsed / duration), 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    // Lands exactly on the end value, whatever the easing returned last. A duration of zero or
    // less skips the loop, and with it the division, and comes straight here.
    if (alive()) apply(1.0f);
}

engine::Sequence ScaleTo(engine::Ref<engine::SceneObject> target, engine::Vec3 from, engine::Vec3 to,
                         float duration, AnimationUtils::EasingFunction easing) {
    co_await AnimationUtils::ScaleAnimation(target, from, to, duration, easing);
}
} // namespace

engine::Sequence AnimationUtils::ScaleAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                                engine::Vec3 to, float duration, EasingFunction easing) {
    // Both lambdas capture by value, since they live on in the coroutine across frames and must
    // not refer to this call's arguments.
    co_await Interpolate([target] { return static_cast<bool>(target); },
                         [=](float k) { target->transform.SetLocalScale(from + (to - from) * k); }, duration,
                         easing);
}

engine::Sequence AnimationUtils::AlphaAnimation(engine::Ref<engine::CanvasGroup> group, float from, float to,
                                                float duration, EasingFunction easing) {
    co_await Interpolate([group] { return static_cast<bool>(group); },
                         [=](float k) { group->alpha = from + (to - from) * k; }, duration, easing);
}

engine::Sequence AnimationUtils::PositionAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                                   engine::Vec3 to, float duration, EasingFunction easing) {
    co_await Interpolate([target] { return static_cast<bool>(target); },
                         [=](float k) { target->transform.SetLocalPosition(from + (to - from) * k); },
                         duration, easing);
}

engine::Sequence AnimationUtils::ColorAnimation(engine::Ref<engine::Image> image, engine::Color from,
                                                engine::Color to, float duration, EasingFunction easing) {
    co_await Interpolate([image] { return static_cast<bool>(image); },
                         [=](float k) {
                             // Alpha is blended like the other channels; pass the same alpha in
                             // both colours to keep the opacity unchanged.
                             image->color =
                                 engine::Color(from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                               from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k);
                         },
                         duration, easing);
}

engine::Sequence AnimationUtils::RotationAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                                   engine::Vec3 to, float duration, EasingFunction easing) {
    // Each Euler angle is blended as a plain number, with no search for the shorter way round:
    // from 350 to 10 degrees the turn runs backwards through 180. Pass 370 as the end to go
    // forwards.
    co_await Interpolate([target] { return static_cast<bool>(target); },
                         [=](float k) { target->transform.SetLocalEulerAngles(from + (to - from) * k); },
                         duration, easing);
}

engine::Sequence AnimationUtils::PulseAnimation(engine::Ref<engine::SceneObject> target,
                                                engine::Vec3 baseScale, float pulseStrength,
                                                float pulseDuration, std::function<bool()> continuePulsing) {
    const engine::Vec3 pulse = baseScale * (1.0f + pulseStrength);
    // The condition is read only between full cycles, so a stop takes effect up to two
    // pulseDurations later and leaves the target at baseScale. An empty function means no pulse at
    // all.
    while (target && continuePulsing && continuePulsing()) {
        co_await ScaleTo(target, baseScale, pulse, pulseDuration, &EaseInOutSine);
        co_await ScaleTo(target, pulse, baseScale, pulseDuration, &EaseInOutSine);
    }
}

engine::Sequence AnimationUtils::ShakeAnimation(engine::Ref<engine::SceneObject> target, float intensity,
                                                float duration, int) {
    if (!target) co_return;
    // Each offset is added to this stored position, not to the current one, so the random steps
    // can't add up to a drift.
    const engine::Vec3 origin = target->transform.LocalPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        // The amplitude falls in a straight line: with intensity 10 and duration 0.4 it is 10 on
        // the first frame and 7.5 after 0.1 s.
        const float a = (1.0f - elapsed / duration) * intensity;
        target->transform.SetLocalPosition(
            origin + engine::Vec3(engine::Random::Range(-a, a), engine::Random::Range(-a, a), 0.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The last random offset is rarely zero, so the position is put back. A sequence stopped early
    // doesn't get here and leaves the target displaced.
    if (target) target->transform.SetLocalPosition(origin);
}

// The callback is kept in the coroutine until the delay is over, so whatever it captures by
// reference must live at least that long.
engine::Sequence AnimationUtils::DelayedCall(float delay, std::function<void()> callback) {
    co_await engine::Wait::Seconds(delay);
    if (callback) callback();
}

engine::Sequence AnimationUtils::ClaimAnimation(engine::Ref<engine::SceneObject> target,
                                                float scaleMultiplier) {
    if (!target) co_return;
    // The current scale is taken as the rest scale to return to, so start this on a target that
    // isn't being scaled. From 1 with a multiplier of 1.2 it grows to 1.2 in 0.2 s and drops back
    // in 0.3 s.
    const engine::Vec3 s = target->transform.LocalScale();
    co_await ScaleTo(target, s, s * scaleMultiplier, 0.2f, &EaseOutQuad);
    co_await ScaleTo(target, s * scaleMultiplier, s, 0.3f, &EaseOutBounce);
}

engine::Sequence AnimationUtils::UnlockAnimation(engine::Ref<engine::SceneObject> target,
                                                 engine::Ref<engine::CanvasGroup> group, float delay) {
    if (delay > 0.0f) co_await engine::Wait::Seconds(delay);
    if (!target) co_return;
    // Read after the delay and before the scale is set to zero, because this is the size the
    // growth ends at. Until the delay is over the target keeps its normal look.
    const engine::Vec3 s = target->transform.LocalScale();
    target->transform.SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
    if (group) {
        group->alpha = 0.0f;
        co_await AlphaAnimation(group, 0.0f, 1.0f, 0.5f, &EaseOutQuad);
    }
    co_await ScaleTo(target, engine::Vec3(0.0f, 0.0f, 0.0f), s, 0.5f, &EaseOutBounce);
}

engine::Sequence AnimationUtils::HoverAnimation(engine::Ref<engine::SceneObject> target,
                                                float scaleMultiplier) {
    if (!target) co_return;
    const engine::Vec3 s = target->transform.LocalScale();
    // The target stays enlarged afterwards. The goal is relative to the current scale, so run
    // HoverEndAnimation between two hovers: 1.1 applied twice gives 1.21.
    co_await ScaleTo(target, s, s * scaleMultiplier, 0.2f, &EaseOutQuad);
}

engine::Sequence AnimationUtils::HoverEndAnimation(engine::Ref<engine::SceneObject> target) {
    if (!target) co_return;
    // Starts from the current scale, so it can take over from a hover cut short. It ends at 1 and
    // not at the scale seen before the hover, which suits targets whose rest scale is 1.
    co_await ScaleTo(target, target->transform.LocalScale(), engine::Vec3(1.0f, 1.0f, 1.0f), 0.2f,
                     &EaseOutQuad);
}

// The curves are the tween engine's own.
float AnimationUtils::Linear(float t) {
    // Interpolate falls back to this curve when the caller passes no easing.
    return engine::Evaluate(engine::Ease::Linear, t);
}
float AnimationUtils::EaseInQuad(float t) {
    return engine::Evaluate(engine::Ease::InQuad, t);
}
float AnimationUtils::EaseOutQuad(float t) {
    return engine::Evaluate(engine::Ease::OutQuad, t);
}
float AnimationUtils::EaseInOutQuad(float t) {
    return engine::Evaluate(engine::Ease::InOutQuad, t);
}
float AnimationUtils::EaseInCubic(float t) {
    return engine::Evaluate(engine::Ease::InCubic, t);
}
float AnimationUtils::EaseOutCubic(float t) {
    return engine::Evaluate(engine::Ease::OutCubic, t);
}
float AnimationUtils::EaseInOutCubic(float t) {
    return engine::Evaluate(engine::Ease::InOutCubic, t);
}
float AnimationUtils::EaseInBack(float t) {
    // The back curves leave the range 0 to 1. Interpolate cuts that part off, so here the property
    // waits at its start value during the initial pull-back.
    return engine::Evaluate(engine::Ease::InBack, t);
}
float AnimationUtils::EaseOutBack(float t) {
    return engine::Evaluate(engine::Ease::OutBack, t);
}
float AnimationUtils::EaseInOutBack(float t) {
    return engine::Evaluate(engine::Ease::InOutBack, t);
}
float AnimationUtils::EaseOutBounce(float t) {
    return engine::Evaluate(engine::Ease::OutBounce, t);
}
float AnimationUtils::EaseInBounce(float t) {
    return engine::Evaluate(engine::Ease::InBounce, t);
}
float AnimationUtils::EaseInOutBounce(float t) {
    return engine::Evaluate(engine::Ease::InOutBounce, t);
}
float AnimationUtils::EaseInSine(float t) {
    return engine::Evaluate(engine::Ease::InSine, t);
}
float AnimationUtils::EaseOutSine(float t) {
    return engine::Evaluate(engine::Ease::OutSine, t);
}
float AnimationUtils::EaseInOutSine(float t) {
    // Slow at both ends, so the two halves of a pulse meet without a jerk at the turning points.
    return engine::Evaluate(engine::Ease::InOutSine, t);
}
float AnimationUtils::EaseInElastic(float t) {
    return engine::Evaluate(engine::Ease::InElastic, t);
}
float AnimationUtils::EaseOutElastic(float t) {
    // The swings above 1 are flattened by the clamp in Interpolate; only the dips below 1 remain
    // visible.
    return engine::Evaluate(engine::Ease::OutElastic, t);
}
float AnimationUtils::EaseInOutElastic(float t) {
    return engine::Evaluate(engine::Ease::InOutElastic, t);
}

} // namespace RerozEvavLiveOps::DailyReward::Utils
