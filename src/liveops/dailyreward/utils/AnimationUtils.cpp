#include "liveops/dailyreward/utils/AnimationUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RerozEvavLiveOps::DailyReward::Utils {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float C1 = 1.70158f;
constexpr float C2 = C1 * 1.525f;
constexpr float C3 = C1 + 1.0f;
constexpr float C4 = 2.0f * Pi / 3.0f;
constexpr float C5 = 2.0f * Pi / 4.5f;

// One interpolation: `apply(k)` with the eased, clamped progress each frame, then `apply(1)`.
template <typename Alive, typename Apply>
engine::Sequence Interpolate(Alive alive, Apply apply, float duration,
                             AnimationUtils::EasingFunction easing) {
    if (!alive()) co_return;
    if (!easing) easing = &AnimationUtils::Linear;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        if (!alive()) co_return;
        apply(std::clamp(easing(elapsed / duration), 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    if (alive()) apply(1.0f);
}

engine::Sequence ScaleTo(engine::Ref<engine::SceneObject> target, engine::Vec3 from, engine::Vec3 to,
                         float duration, AnimationUtils::EasingFunction easing) {
    co_await AnimationUtils::ScaleAnimation(target, from, to, duration, easing);
}
} // namespace

engine::Sequence AnimationUtils::ScaleAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                                engine::Vec3 to, float duration, EasingFunction easing) {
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
                             image->color =
                                 engine::Color(from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                               from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k);
                         },
                         duration, easing);
}

engine::Sequence AnimationUtils::RotationAnimation(engine::Ref<engine::SceneObject> target, engine::Vec3 from,
                                                   engine::Vec3 to, float duration, EasingFunction easing) {
    co_await Interpolate([target] { return static_cast<bool>(target); },
                         [=](float k) { target->transform.SetLocalEulerAngles(from + (to - from) * k); },
                         duration, easing);
}

engine::Sequence AnimationUtils::PulseAnimation(engine::Ref<engine::SceneObject> target,
                                                engine::Vec3 baseScale, float pulseStrength,
                                                float pulseDuration, std::function<bool()> continuePulsing) {
    const engine::Vec3 pulse = baseScale * (1.0f + pulseStrength);
    while (target && continuePulsing && continuePulsing()) {
        co_await ScaleTo(target, baseScale, pulse, pulseDuration, &EaseInOutSine);
        co_await ScaleTo(target, pulse, baseScale, pulseDuration, &EaseInOutSine);
    }
}

engine::Sequence AnimationUtils::ShakeAnimation(engine::Ref<engine::SceneObject> target, float intensity,
                                                float duration, int) {
    if (!target) co_return;
    const engine::Vec3 origin = target->transform.LocalPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!target) co_return;
        const float a = (1.0f - elapsed / duration) * intensity;
        target->transform.SetLocalPosition(
            origin + engine::Vec3(engine::Random::Range(-a, a), engine::Random::Range(-a, a), 0.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    if (target) target->transform.SetLocalPosition(origin);
}

engine::Sequence AnimationUtils::DelayedCall(float delay, std::function<void()> callback) {
    co_await engine::Wait::Seconds(delay);
    if (callback) callback();
}

engine::Sequence AnimationUtils::ClaimAnimation(engine::Ref<engine::SceneObject> target,
                                                float scaleMultiplier) {
    if (!target) co_return;
    const engine::Vec3 s = target->transform.LocalScale();
    co_await ScaleTo(target, s, s * scaleMultiplier, 0.2f, &EaseOutQuad);
    co_await ScaleTo(target, s * scaleMultiplier, s, 0.3f, &EaseOutBounce);
}

engine::Sequence AnimationUtils::UnlockAnimation(engine::Ref<engine::SceneObject> target,
                                                 engine::Ref<engine::CanvasGroup> group, float delay) {
    if (delay > 0.0f) co_await engine::Wait::Seconds(delay);
    if (!target) co_return;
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
    co_await ScaleTo(target, s, s * scaleMultiplier, 0.2f, &EaseOutQuad);
}

engine::Sequence AnimationUtils::HoverEndAnimation(engine::Ref<engine::SceneObject> target) {
    if (!target) co_return;
    co_await ScaleTo(target, target->transform.LocalScale(), engine::Vec3(1.0f, 1.0f, 1.0f), 0.2f,
                     &EaseOutQuad);
}

float AnimationUtils::Linear(float t) {
    return t;
}
float AnimationUtils::EaseInQuad(float t) {
    return t * t;
}
float AnimationUtils::EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float AnimationUtils::EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}
float AnimationUtils::EaseInCubic(float t) {
    return t * t * t;
}
float AnimationUtils::EaseOutCubic(float t) {
    return 1.0f - std::pow(1.0f - t, 3.0f);
}
float AnimationUtils::EaseInOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}
float AnimationUtils::EaseInBack(float t) {
    return C3 * t * t * t - C1 * t * t;
}
float AnimationUtils::EaseOutBack(float t) {
    return 1.0f + C3 * std::pow(t - 1.0f, 3.0f) + C1 * std::pow(t - 1.0f, 2.0f);
}
float AnimationUtils::EaseInOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2.0f * t, 2.0f) * ((C2 + 1.0f) * 2.0f * t - C2)) / 2.0f
               : (std::pow(2.0f * t - 2.0f, 2.0f) * ((C2 + 1.0f) * (t * 2.0f - 2.0f) + C2) + 2.0f) / 2.0f;
}
float AnimationUtils::EaseOutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
float AnimationUtils::EaseInBounce(float t) {
    return 1.0f - EaseOutBounce(1.0f - t);
}
float AnimationUtils::EaseInOutBounce(float t) {
    return t < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + EaseOutBounce(2.0f * t - 1.0f)) / 2.0f;
}
float AnimationUtils::EaseInSine(float t) {
    return 1.0f - std::cos(t * Pi / 2.0f);
}
float AnimationUtils::EaseOutSine(float t) {
    return std::sin(t * Pi / 2.0f);
}
float AnimationUtils::EaseInOutSine(float t) {
    return -(std::cos(Pi * t) - 1.0f) / 2.0f;
}
float AnimationUtils::EaseInElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * C4);
}
float AnimationUtils::EaseOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * C4) + 1.0f;
}
float AnimationUtils::EaseInOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * C5)) / 2.0f;
    return (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * C5)) / 2.0f + 1.0f;
}

} // namespace RerozEvavLiveOps::DailyReward::Utils
