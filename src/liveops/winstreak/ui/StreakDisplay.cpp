/*
 * Shows the current streak as text and animates it with a bounce on a change, a glow and a slow
 * pulse while the streak is above 0. Changes arrive from the manager's event or through SetStreak
 * and end in UpdateStreakDisplay, either at once or in the middle of the bounce. isAnimating lets
 * one bounce run at a time, and a change that comes meanwhile waits in _pendingStreak. Disabling
 * the widget unsubscribes it and stops every sequence.
 */
#include "liveops/winstreak/ui/StreakDisplay.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/WinStreakManager.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include <cmath>

namespace RerozEvavLiveOps::WinStreak::UI {

using Managers::WinStreakManager;

namespace {
float Smoothstep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// A smooth curve through the keys: each inner key's slope is that of its neighbours' chord, scaled
// by the weight; the ends are flat.
engine::AnimationCurve SmoothedCurve(std::vector<std::pair<float, float>> points, float weight) {
    std::vector<engine::AnimationCurve::Key> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float slope = 0.0f;
        // A weight of 0 keeps the full chord slope and 1 makes the key flat. For the key at 0.5 in
        // BounceInCurve this is (1.1 - 0) / (0.75 - 0) * 0.7, about 1.03. Neighbouring keys need
        // different times, or the division fails.
        if (i > 0 && i + 1 < points.size())
            slope = (points[i + 1].second - points[i - 1].second) /
                    (points[i + 1].first - points[i - 1].first) * (1.0f - weight);
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return engine::AnimationCurve(std::move(keys));
}

const engine::AnimationCurve& BounceInCurve() {
    // Built on the first call and shared by all displays afterwards. The key of 1.1 at 0.75 makes
    // the motion overshoot before it settles at 1.
    static const engine::AnimationCurve curve =
        SmoothedCurve({{0, 0}, {0.5f, 0.8f}, {0.75f, 1.1f}, {1, 1}}, 0.3f);
    return curve;
}

const engine::AnimationCurve& BounceOutCurve() {
    static const engine::AnimationCurve curve =
        SmoothedCurve({{0, 1}, {0.3f, 0.9f}, {0.6f, 1.05f}, {0.8f, 0.98f}, {1, 1}}, 0.2f);
    return curve;
}
} // namespace

void StreakDisplay::OnStart() {
    RefreshDisplay();
}

void StreakDisplay::OnEnable() {
    if (WinStreakManager::Instance())
        WinStreakManager::OnStreakChanged.Add(this, &StreakDisplay::OnStreakChanged);
    // Changes made while the widget was disabled were not heard, so the current streak is read
    // again.
    RefreshDisplay();
}

void StreakDisplay::OnDisable() {
    // Needs no check for a manager, because the event is static and exists without one.
    WinStreakManager::OnStreakChanged.Remove(this, &StreakDisplay::OnStreakChanged);
    StopAllAnimations();
}

void StreakDisplay::RefreshDisplay() {
    if (WinStreakManager* manager = WinStreakManager::Instance())
        UpdateStreakDisplay(manager->CurrentStreak());
}

void StreakDisplay::OnStreakChanged(int newStreak) {
    // A value already on display is only redrawn, without a bounce.
    if (animateOnChange && newStreak != currentDisplayedStreak)
        AnimateStreakChange(newStreak);
    else
        UpdateStreakDisplay(newStreak);
}

void StreakDisplay::UpdateStreakDisplay(int streak) {
    // Stored before the visuals are updated, because StartPulseAnimation reads it to decide
    // whether to pulse.
    currentDisplayedStreak = streak;
    if (streakNumberText)
        streakNumberText->SetText(streakLabelText ? std::to_string(streak)
                                                  : "WIN STREAK " + std::to_string(streak));
    if (streakLabelText) streakLabelText->SetText("WIN STREAK");
    UpdateVisualState(streak > 0);
}

void StreakDisplay::UpdateVisualState(bool isActive) {
    if (streakNumberText) streakNumberText->color = engine::Color::White();
    if (streakLabelText) streakLabelText->color = engine::Color::White();
    // The pulse is started and stopped behind the same test as the glow, so a display without a
    // glow object does not begin to pulse here.
    if (!glowEffect || !showGlowWhenActive || !Owner().ActiveInHierarchy()) return;
    // An older fade would otherwise go on writing the same alpha as the new one.
    Stop(_glowSequence);
    _glowSequence = StartSequence(GlowSequence(isActive, 0.3f));
    if (isActive)
        StartPulseAnimation();
    else
        StopPulseAnimation();
}

// Takes the handle by reference and clears it, so a finished or stopped sequence is not addressed
// again.
void StreakDisplay::Stop(engine::SequenceHandle& handle) {
    if (engine::detail::IsSequenceRunning(handle.id)) StopSequence(handle);
    handle = {};
}

bool StreakDisplay::IsPulsing() const {
    return engine::detail::IsSequenceRunning(pulseSequence.id);
}

void StreakDisplay::StartPulseAnimation() {
    // Ends the old pulse first, so that only one loop sets the scale.
    Stop(pulseSequence);
    if (currentDisplayedStreak > 0 && Owner().ActiveInHierarchy())
        pulseSequence = StartSequence(EnhancedPulseSequence());
}

void StreakDisplay::StopPulseAnimation() {
    Stop(pulseSequence);
}

void StreakDisplay::StopAllAnimations() {
    Stop(pulseSequence);
    Stop(_bounceSequence);
    Stop(_glowSequence);
    StopAllSequences();
    // A stopped bounce never reaches the line that clears this flag. Left true, each later change
    // would wait in _pendingStreak for a bounce that no longer runs.
    isAnimating = false;
    _pendingStreak.reset();
}

void StreakDisplay::SetStreak(int streak, bool animate) {
    // Both the caller and the widget's own setting must allow the animation. Unlike
    // OnStreakChanged, this bounces even when the number stays the same.
    if (animate && animateOnChange)
        AnimateStreakChange(streak);
    else
        UpdateStreakDisplay(streak);
}

void StreakDisplay::ConfigureAppearance(engine::Color, engine::Color, bool showGlow) {
    showGlowWhenActive = showGlow;
    RefreshDisplay();
}

void StreakDisplay::SetAnimationEnabled(bool enabled) {
    animateOnChange = enabled;
    if (!enabled) StopAllAnimations();
}

void StreakDisplay::AnimateStreakChange(int newStreak) {
    if (isAnimating) {
        // Only the latest value is kept: if 5 and then 6 arrive during the bounce to 4, the
        // display goes from 4 to 6.
        _pendingStreak = newStreak;
        return;
    }
    // An inactive object has nothing to animate, so the number is just set.
    if (!Owner().ActiveInHierarchy()) {
        UpdateStreakDisplay(newStreak);
        return;
    }
    isAnimating = true;
    _bounceSequence = StartSequence(StreakChangeSequence(newStreak));
}

// Shrinks a little, swells to 1.2 times the size, changes the number there and returns to the
// starting scale. The shares 0.15, 0.4 and 0.45 add up to the whole animationDuration; a duration
// of 2 gives steps of 0.3, 0.8 and 0.9.
engine::Sequence StreakDisplay::StreakChangeSequence(int newStreak) {
    engine::Ref<engine::SceneObject> self(&Owner());
    const engine::Vec3 s = Owner().transform.LocalScale();
    const float d = animationDuration;
    Easing easeInOut = Smoothstep;
    co_await ScaleTo(self, s * 0.95f, 0.15f * d, easeInOut);
    co_await ScaleTo(self, s * 1.2f, 0.4f * d, [](float t) { return BounceInCurve().Evaluate(t); });
    UpdateStreakDisplay(newStreak);
    co_await ScaleTo(self, s, 0.45f * d, [](float t) { return BounceOutCurve().Evaluate(t); });
    // Sets the exact starting scale, so no rounding from the tween builds up over many bounces.
    Owner().transform.SetLocalScale(s);
    isAnimating = false;
    // A change that came during the bounce is shown now.
    if (_pendingStreak) {
        const int pending = *_pendingStreak;
        _pendingStreak.reset();
        // The waiting value is set without a second bounce, and skipped when it is already shown.
        if (pending != currentDisplayedStreak) UpdateStreakDisplay(pending);
    }
}

engine::Sequence StreakDisplay::EnhancedPulseSequence() {
    const engine::Vec3 s = Owner().transform.LocalScale();
    // Tested again on each frame, so the loop ends by itself once the streak drops to 0 or the
    // object becomes inactive.
    while (Owner().ActiveInHierarchy() && currentDisplayedStreak > 0) {
        const float a = std::sin(1.5f * static_cast<float>(engine::Time::UnscaledNow()));
        // Squares the wave but keeps its sign, which makes it linger near the middle: 0.5 becomes
        // 0.25 and -0.5 becomes -0.25. With a pulseStrength of 0.1 the scale swings between 0.96
        // and 1.04 of s.
        const float q = a * std::abs(a);
        Owner().transform.SetLocalScale(s * (1.0f + 0.4f * pulseStrength * q));
        co_await engine::Wait::NextFrame();
    }
    co_await ScaleTo(engine::Ref<engine::SceneObject>(&Owner()), s, 0.3f, Smoothstep);
}

engine::Sequence StreakDisplay::GlowSequence(bool fadeIn, float duration) {
    engine::Ref<engine::SceneObject> glow = glowEffect;
    if (!glow) co_return;
    engine::Ref<engine::CanvasGroup> group(CanvasGroupOf(*glow));
    // Needed for the fade-out as well, since a fade on an inactive object would not be seen.
    glow->SetActive(true);
    // Each fade starts from its own end, whatever alpha an interrupted one left behind.
    group->alpha = fadeIn ? 0.0f : 1.0f;
    co_await FadeTo(group, fadeIn ? 1.0f : 0.0f, duration, Smoothstep);
    // The reference is tested again because the object may have been destroyed during the fade. It
    // is hidden only after a fade-out.
    if (!fadeIn && glow) glow->SetActive(false);
}

void StreakDisplay::Register(engine::Registry& r) {
    // Only references and settings are registered; running state such as isAnimating and the
    // sequence handles stays out.
    ENGINE_COMPONENT(r, StreakDisplay)
        .Field("streakNumberText", &StreakDisplay::streakNumberText)
        .Field("streakLabelText", &StreakDisplay::streakLabelText)
        .Field("glowEffect", &StreakDisplay::glowEffect)
        .Field("showGlowWhenActive", &StreakDisplay::showGlowWhenActive)
        .Field("animateOnChange", &StreakDisplay::animateOnChange)
        .Field("animationDuration", &StreakDisplay::animationDuration)
        .Field("pulseStrength", &StreakDisplay::pulseStrength);
}

} // namespace RerozEvavLiveOps::WinStreak::UI
