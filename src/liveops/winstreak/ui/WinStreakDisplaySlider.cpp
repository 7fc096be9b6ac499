/*
 * Drives the streak slider, its texts and its effects from the static events of WinStreakManager.
 * Initialize has to find the manager before OnEnable does anything; after that, enabling
 * subscribes and redraws, and disabling unsubscribes. A changed streak goes either straight to
 * UpdateDisplay or through AnimateProgressChange, which ends in UpdateDisplay too. Slider and
 * progress text take the saved streak from WinStreakData, while the number passed along decides
 * the glow and whether a later change counts as new. Show and Hide share two sequence handles,
 * which are stopped before either one starts anything.
 */
#include "liveops/winstreak/ui/WinStreakDisplaySlider.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/WinStreakData.h"
#include "liveops/winstreak/WinStreakManager.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RerozEvavLiveOps::WinStreak::UI {

using Managers::WinStreakManager;
using Models::WinStreakData;
using Models::WinStreakMilestone;

namespace {
// Plain functions, because AnimateSliderValue takes a function pointer, and the callable made by
// EaseOf captures its curve and can't turn into one.
float InQuad(float t) {
    return engine::Evaluate(engine::Ease::InQuad, t);
}
float OutQuad(float t) {
    return engine::Evaluate(engine::Ease::OutQuad, t);
}
float OutCubic(float t) {
    return engine::Evaluate(engine::Ease::OutCubic, t);
}
} // namespace

void WinStreakDisplaySlider::OnStart() {
    Initialize();
}

// Does nothing until Initialize has succeeded. Initialize subscribes by itself, so subscribing
// here as well would add the same handlers twice.
void WinStreakDisplaySlider::OnEnable() {
    if (!isInitialized) return;
    Subscribe();
    RefreshDisplay();
}

void WinStreakDisplaySlider::OnDisable() {
    Unsubscribe();
}

// Without a manager it returns with isInitialized still false, so a later call can try again.
// SetupUI has to run before the refresh: it switches the glow off, and UpdateDisplay may switch it
// on.
void WinStreakDisplaySlider::Initialize() {
    if (isInitialized) return;
    winStreakManager = WinStreakManager::Instance();
    if (!winStreakManager) return;
    SetupUI();
    Subscribe();
    RefreshDisplay();
    isInitialized = true;
}

void WinStreakDisplaySlider::Subscribe() {
    if (!WinStreakManager::Instance()) return;
    WinStreakManager::OnStreakChanged.Add(this, &WinStreakDisplaySlider::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Add(this, &WinStreakDisplaySlider::OnMilestoneReached);
    WinStreakManager::OnStreakLost.Add(this, &WinStreakDisplaySlider::OnStreakLost);
}

// Needs no manager instance, since the events are static; the handlers come off even when the
// manager is already gone.
void WinStreakDisplaySlider::Unsubscribe() {
    WinStreakManager::OnStreakChanged.Remove(this, &WinStreakDisplaySlider::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Remove(this, &WinStreakDisplaySlider::OnMilestoneReached);
    WinStreakManager::OnStreakLost.Remove(this, &WinStreakDisplaySlider::OnStreakLost);
}

void WinStreakDisplaySlider::SetupUI() {
    if (progressSlider) {
        progressSlider->SetMinValue(0.0f);
        progressSlider->SetInteractable(false);
    }
    if (glowEffect) glowEffect->SetActive(false);
    if (completedEffect) completedEffect->SetActive(false);
}

void WinStreakDisplaySlider::RefreshDisplay() {
    if (winStreakManager) UpdateDisplay(WinStreakData::CurrentStreak());
}

// Points into this object's own copy, which UpdateDisplay replaces, so don't keep the pointer
// across a refresh. Null when there is no next milestone.
const WinStreakMilestone* WinStreakDisplaySlider::CurrentTargetMilestone() const {
    return currentTargetMilestone ? &*currentTargetMilestone : nullptr;
}

// Replaces every "{0}", then every "{1}": streak 3 and top 10 turn "{0}/{1}" into "3/10". The
// inner search resumes at the number just written, which holds no brace, so it moves on and ends.
// A format without tokens comes back unchanged.
std::string WinStreakDisplaySlider::FormatProgress(long long streak, long long top) const {
    std::string text = progressFormat;
    for (auto [token, value] : {std::pair{std::string("{0}"), streak}, std::pair{std::string("{1}"), top}})
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), std::to_string(value));
    return text;
}

void WinStreakDisplaySlider::UpdateDisplay(int streak) {
    lastDisplayedStreak = streak;
    const WinStreakMilestone* next = winStreakManager ? winStreakManager->GetNextMilestone() : nullptr;
    // Copied, so that CurrentTargetMilestone doesn't depend on the manager's storage.
    currentTargetMilestone = next ? std::optional<WinStreakMilestone>(*next) : std::nullopt;
    const int saved = WinStreakData::CurrentStreak();
    const int top = winStreakManager ? winStreakManager->HighestMilestoneLevel() : 0;
    if (progressSlider) {
        // Maximum first, so that the value is set against the current range.
        progressSlider->SetMaxValue(static_cast<float>(top));
        progressSlider->SetValue(static_cast<float>(saved));
    }
    if (progressText) progressText->SetText(FormatProgress(saved, top));
    // A next milestone without a picture leaves the old sprite in place. With no next milestone,
    // this block changes just the description.
    if (next) {
        if (rewardPreviewImage)
            if (auto avatar = next->Avatar()) {
                rewardPreviewImage->sprite = avatar;
                rewardPreviewImage->Owner().SetActive(true);
            }
        if (showDescriptionText && milestoneDescriptionText) {
            milestoneDescriptionText->SetText(next->GetFormattedDescription());
            milestoneDescriptionText->Owner().SetActive(true);
        }
    } else if (showDescriptionText && milestoneDescriptionText) {
        milestoneDescriptionText->SetText(noMilestoneText);
    }
    // The null test comes first, so having no next milestone means no glow.
    if (showGlowWhenComplete && glowEffect) glowEffect->SetActive(next && streak >= next->levelsRequired);
}

// Animates a number that differs from the last one drawn, and only while the object is active. A
// repeat of the same streak is simply redrawn.
void WinStreakDisplaySlider::OnStreakChanged(int newStreak) {
    if (autoAnimateChanges && newStreak != lastDisplayedStreak && Owner().ActiveInHierarchy())
        StartSequence(AnimateProgressChange(newStreak));
    else
        UpdateDisplay(newStreak);
}

// A loss is drawn at once, without dip or overshoot. 0 becomes the last displayed streak, so the
// next win differs from it and can animate.
void WinStreakDisplaySlider::OnStreakLost() {
    UpdateDisplay(0);
}

// With start 3, target 4, maximum 10 and animationDuration 0.5, the value dips to 2.9 in 0.1 s,
// rises to 4 in 0.35 s, then goes to 4.2 and back in 0.15 s each. animationDuration scales only
// the main move. A call during a running animation returns at once; the closing UpdateDisplay
// reads the saved streak again, so slider and text still end on it.
engine::Sequence WinStreakDisplaySlider::AnimateProgressChange(int newStreak) {
    if (isAnimating) co_return;
    isAnimating = true;
    const float start = progressSlider ? progressSlider->Value() : 0.0f;
    const float target = static_cast<float>(WinStreakData::CurrentStreak());
    if (progressSlider) {
        progressSlider->SetMaxValue(
            static_cast<float>(winStreakManager ? winStreakManager->HighestMilestoneLevel() : 0));
        // Kept at or above the slider's minimum of 0. From a start of 0 the dip is skipped and the
        // main move begins at 0.
        const float dip = std::max(start - 0.1f, 0.0f);
        if (start > 0.0f) co_await AnimateSliderValue(start, dip, 0.1f, InQuad);
        co_await AnimateSliderValue(dip, target, 0.7f * animationDuration, OutCubic);
        // Tested again, because the slider may have gone during the waits. A target at the maximum
        // has no room above it and skips the overshoot.
        if (progressSlider && target < progressSlider->MaxValue()) {
            const float overshoot = std::min(progressSlider->MaxValue(), target + 0.2f);
            co_await AnimateSliderValue(target, overshoot, 0.15f, OutQuad);
            co_await AnimateSliderValue(overshoot, target, 0.15f, InQuad);
        }
    }
    UpdateDisplay(newStreak);
    isAnimating = false;
}

// Value and text move together: on the way from 2.9 to 4 the text shows 3 below 3.5 and 4 from
// there on. A duration of 0 skips the loop and lands directly on the end value.
engine::Sequence WinStreakDisplaySlider::AnimateSliderValue(float from, float to, float duration,
                                                            float (*easing)(float)) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += FrameDelta(true)) {
        if (!progressSlider) co_return;
        const float value = from + (to - from) * easing(std::clamp(elapsed / duration, 0.0f, 1.0f));
        progressSlider->SetValue(value);
        // Halves go to the even number, as the texts are rounded.
        if (progressText)
            progressText->SetText(
                FormatProgress(std::llrint(value), std::llrint(progressSlider->MaxValue())));
        co_await engine::Wait::NextFrame();
    }
    // The fraction in the loop stays below 1, so the exact end value is set here.
    if (progressSlider) progressSlider->SetValue(to);
}

// Plays nothing on an inactive object. The celebration is the same for every milestone, so the
// arguments stay unnamed.
void WinStreakDisplaySlider::OnMilestoneReached(int, const WinStreakMilestone&) {
    if (!Owner().ActiveInHierarchy()) return;
    if (completedEffect) {
        completedEffect->SetActive(true);
        StartSequence(HideEffectAfterDelay(completedEffect, 2.0f));
    }
    StartSequence(PlayCelebrationAnimation());
}

// The effect is tested after the wait, since it may be destroyed in the meantime.
engine::Sequence WinStreakDisplaySlider::HideEffectAfterDelay(engine::Ref<engine::SceneObject> effect,
                                                              float delay) {
    co_await engine::Wait::RealSeconds(delay);
    if (effect) effect->SetActive(false);
}

// The hide timer and the glow pulse run as sequences of their own beside the scaling, while the
// scale steps are awaited one after another, 0.85 s in total.
engine::Sequence WinStreakDisplaySlider::PlayCelebrationAnimation() {
    if (completedEffect) {
        completedEffect->SetActive(true);
        StartSequence(HideEffectAfterDelay(completedEffect, 3.0f));
    }
    if (glowEffect) {
        glowEffect->SetActive(true);
        StartSequence(AnimateGlowPulse(2.0f));
    }
    engine::Ref<engine::SceneObject> self(&Owner());
    // Each factor applies to this starting scale, not to the step before: a scale of 2 goes to
    // 1.9, 2.5, 1.8, 2.04 and back to exactly 2.
    const engine::Vec3 s = Owner().transform.LocalScale();
    co_await ScaleTo(self, s * 0.95f, 0.1f, EaseOf(engine::Ease::InQuad));
    co_await ScaleTo(self, s * 1.25f, 0.3f, EaseOf(engine::Ease::OutElastic));
    co_await ScaleTo(self, s * 0.9f, 0.15f, EaseOf(engine::Ease::OutQuad));
    co_await ScaleTo(self, s * 1.02f, 0.1f, EaseOf(engine::Ease::OutQuad));
    co_await ScaleTo(self, s, 0.2f, EaseOf(engine::Ease::OutQuad));
}

engine::Sequence WinStreakDisplaySlider::AnimateGlowPulse(float duration) {
    engine::Ref<engine::SceneObject> glow = glowEffect;
    if (!glow) co_return;
    engine::Ref<engine::CanvasGroup> group(CanvasGroupOf(*glow));
    for (float elapsed = 0.0f; elapsed < duration; elapsed += FrameDelta(true)) {
        if (!group) co_return;
        const float p = elapsed / duration;
        // Three sine waves between 0.4 and 1, under an envelope falling from 1 to 0.5. Alpha is
        // 0.7 at p = 0, 0.875 * 0.4 = 0.35 at p = 0.25, and close to 0.35 again at the end, where
        // the fade below takes over.
        group->alpha = (1.0f - 0.5f * p) * (0.7f + 0.3f * std::sin(6.0f * std::numbers::pi_v<float> * p));
        co_await engine::Wait::NextFrame();
    }
    co_await FadeTo(group, 0.0f, 0.3f, EaseOf(engine::Ease::InOutQuad));
    if (glow) glow->SetActive(false);
}

// An animated hide consists of two sequences, the shrink and the delayed switch-off, so both
// handles have to be checked.
void WinStreakDisplaySlider::StopShowHide() {
    for (engine::SequenceHandle* h : {&_showHideSequence, &_hideAfterSequence})
        if (engine::detail::IsSequenceRunning(h->id)) StopSequence(*h);
}

// A pending hide is stopped first, or it would switch the object off again after this call. The
// object is activated before a sequence is started on it.
void WinStreakDisplaySlider::Show(bool animate) {
    StopShowHide();
    Owner().SetActive(true);
    // A show always ends at full size and opaque, also after a hide that scaled or faded it.
    Owner().transform.SetLocalScale(engine::Vec3::One());
    // Uses GetComponent, not CanvasGroupOf: without a group there is no faded alpha to restore, so
    // none is added.
    if (auto* group = Owner().GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    if (animate) _showHideSequence = StartSequence(ShowSequence());
    RefreshDisplay();
}

engine::Sequence WinStreakDisplaySlider::ShowSequence() {
    Owner().transform.SetLocalScale(engine::Vec3::Zero());
    co_await ScaleTo(engine::Ref<engine::SceneObject>(&Owner()), engine::Vec3::One(), animationDuration,
                     EaseOf(engine::Ease::OutElastic));
}

void WinStreakDisplaySlider::Hide(bool animate) {
    StopShowHide();
    if (!animate) {
        Owner().SetActive(false);
        return;
    }
    // The shrink and HideSequence start together, and the latter waits the same animationDuration
    // before it fades. At 0.5 the object is switched off after about 0.7 s. Its scale stays at
    // zero until Show resets it.
    _showHideSequence =
        StartSequence(ScaleTo(engine::Ref<engine::SceneObject>(&Owner()), engine::Vec3::Zero(),
                              animationDuration, EaseOf(engine::Ease::InOutQuad)));
    _hideAfterSequence = StartSequence(HideSequence());
}

engine::Sequence WinStreakDisplaySlider::HideSequence() {
    co_await engine::Wait::RealSeconds(animationDuration);
    engine::Ref<engine::CanvasGroup> group(CanvasGroupOf(Owner()));
    co_await FadeTo(group, 0.0f, 0.2f, EaseOf(engine::Ease::InOutQuad));
    Owner().SetActive(false);
    // Restored once the object is off, so the next activation doesn't start transparent.
    if (group) group->alpha = 1.0f;
}

void WinStreakDisplaySlider::SetProgressFormat(const std::string& format) {
    progressFormat = format;
    RefreshDisplay();
}

void WinStreakDisplaySlider::ConfigureDisplay(bool showGlow, bool showDescription, bool autoAnimate) {
    showGlowWhenComplete = showGlow;
    showDescriptionText = showDescription;
    autoAnimateChanges = autoAnimate;
    RefreshDisplay();
}

// Registers the scene references and settings. The manager, the target milestone and the sequence
// handles are runtime state and stay out.
void WinStreakDisplaySlider::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WinStreakDisplaySlider)
        .Field("rewardPreviewImage", &WinStreakDisplaySlider::rewardPreviewImage)
        .Field("progressSlider", &WinStreakDisplaySlider::progressSlider)
        .Field("progressText", &WinStreakDisplaySlider::progressText)
        .Field("milestoneDescriptionText", &WinStreakDisplaySlider::milestoneDescriptionText)
        .Field("glowEffect", &WinStreakDisplaySlider::glowEffect)
        .Field("completedEffect", &WinStreakDisplaySlider::completedEffect)
        .Field("animationDuration", &WinStreakDisplaySlider::animationDuration)
        .Field("autoAnimateChanges", &WinStreakDisplaySlider::autoAnimateChanges)
        .Field("showGlowWhenComplete", &WinStreakDisplaySlider::showGlowWhenComplete)
        .Field("showDescriptionText", &WinStreakDisplaySlider::showDescriptionText)
        .Field("noMilestoneText", &WinStreakDisplaySlider::noMilestoneText)
        .Field("progressFormat", &WinStreakDisplaySlider::progressFormat);
}

} // namespace RerozEvavLiveOps::WinStreak::UI
