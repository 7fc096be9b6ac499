/*
 * Supplies the scale, move and fade sequences, which read their start value when they begin and
 * hand the frame loop to Interpolate. Chained calls therefore continue from where the last one
 * ended. A target that is gone ends the sequence early without an error.
 */
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace RerozEvavLiveOps::WinStreak::UI {

namespace {
// Runs set(eased fraction) each frame over the duration, then set(1).
template <typename Set, typename Alive>
engine::Sequence Interpolate(float duration, Easing easing, bool realTime, Set set, Alive alive) {
    // The clamp limits the input of the curve, not its result, so an elastic curve can carry the
    // value past its end. The closing set(1) bypasses the curve and lands exactly on the end
    // value, also for a duration of 0.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!alive()) co_return;
        set(easing(std::clamp(elapsed / duration, 0.0f, 1.0f)));
        co_await engine::Wait::NextFrame();
        // Added after the wait, so it is the new frame's delta that counts.
        elapsed += FrameDelta(realTime);
    }
    if (alive()) set(1.0f);
}
} // namespace

Easing EaseOf(engine::Ease ease) {
    return [ease](float t) { return engine::Evaluate(ease, t); };
}

// Real time goes on when the game's time scale is changed; game time follows it.
float FrameDelta(bool realTime) {
    return realTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

// Parameters are taken by value, because the sequence runs on after the caller's temporaries are
// gone.
engine::Sequence ScaleTo(engine::Ref<engine::SceneObject> target, engine::Vec3 to, float duration,
                         Easing easing, bool realTime) {
    if (!target) co_return;
    const engine::Vec3 from = target->transform.LocalScale();
    co_await Interpolate(
        duration, std::move(easing), realTime,
        [target, from, to](float f) { target->transform.SetLocalScale(from + (to - from) * f); },
        [target] { return static_cast<bool>(target); });
}

engine::Sequence MoveTo(engine::Ref<engine::SceneObject> target, engine::Vec3 to, float duration,
                        Easing easing, bool realTime) {
    if (!target) co_return;
    const engine::Vec3 from = target->transform.LocalPosition();
    co_await Interpolate(
        duration, std::move(easing), realTime,
        [target, from, to](float f) { target->transform.SetLocalPosition(from + (to - from) * f); },
        [target] { return static_cast<bool>(target); });
}

engine::Sequence FadeTo(engine::Ref<engine::CanvasGroup> group, float to, float duration, Easing easing,
                        bool realTime) {
    if (!group) co_return;
    const float from = group->alpha;
    co_await Interpolate(
        duration, std::move(easing), realTime,
        [group, from, to](float f) { group->alpha = from + (to - from) * f; },
        [group] { return static_cast<bool>(group); });
}

// Adds a group when the object has none, so later calls find and reuse it.
engine::CanvasGroup* CanvasGroupOf(engine::SceneObject& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return group;
    return object.AddComponent<engine::CanvasGroup>();
}

} // namespace RerozEvavLiveOps::WinStreak::UI
