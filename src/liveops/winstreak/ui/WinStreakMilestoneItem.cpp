/*
 * Shows one milestone as a numbered cell whose face, reward and effects follow from the streak
 * given to Setup. UpdateDisplay derives the completed and current flags first, and the reward,
 * button and effect updates then read them. The pulse is a sequence that lives as long as the cell
 * is current, with its resting scale kept in _pulseBaseScale so that UpdateDisplay can restore it
 * after a stop. PlayCompletionAnimation is started separately and scales the same object.
 */
#include "liveops/winstreak/ui/WinStreakMilestoneItem.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include <cmath>

namespace RerozEvavLiveOps::WinStreak::UI {

// Keeps a copy of the milestone, so the caller's object needn't outlive the cell. Call it again
// for a new streak; UpdateDisplay alone reuses the stored one.
void WinStreakMilestoneItem::Setup(const Models::WinStreakMilestone& milestoneData, int winNum, int streak) {
    milestone = milestoneData;
    winNumber = winNum;
    currentStreak = streak;
    UpdateDisplay();
}

void WinStreakMilestoneItem::UpdateDisplay() {
    if (!milestone) return;
    // Completed wins over current. For a milestone at 5 in cell 5, streak 4 makes it current (5 ==
    // 4 + 1) and streak 5 completed; cell 7 at streak 4 is neither and shows the future face.
    isCompleted = currentStreak >= milestone->levelsRequired;
    isCurrent = !isCompleted && winNumber == currentStreak + 1;
    if (!isCurrent && IsPulsing()) {
        // Back to its own size at once, so an animation that starts now starts from it.
        StopSequence(_pulseSequence);
        Owner().transform.SetLocalScale(_pulseBaseScale);
    }
    if (winNumberText) winNumberText->SetText("WIN " + std::to_string(winNumber));
    UpdateRewardDisplay();
    UpdateButtonAppearance();
    UpdateEffects();
}

// Without a reward, or with one that has no picture, the icon keeps its present sprite.
void WinStreakMilestoneItem::UpdateRewardDisplay() {
    const RerozEvavLiveOps::Models::TRXItemConfig* reward =
        milestone ? milestone->GetPrimaryReward() : nullptr;
    if (!reward) {
        if (rewardText) rewardText->SetText("No Reward");
        return;
    }
    if (rewardText) rewardText->SetText("+" + GetFormattedRewardAmount(reward->amount));
    if (rewardIcon)
        if (Picture avatar = reward->GetEffectiveAvatar()) rewardIcon->sprite = avatar;
}

// Integer division drops the rest: 999 stays "999", 1999 becomes "1k" and 1500000 becomes "1500k".
std::string WinStreakMilestoneItem::GetFormattedRewardAmount(int amount) {
    if (amount < 1000) return std::to_string(amount);
    return std::to_string(amount / 1000) + "k";
}

void WinStreakMilestoneItem::UpdateButtonAppearance() {
    if (!winButtonImage) return;
    const Picture& face = isCompleted ? completedSprite : isCurrent ? currentSprite : futureSprite;
    // Started before the face is tested, so a current cell pulses even when it has no sprite of
    // its own.
    if (isCurrent) StartPulseAnimation();
    if (face) {
        winButtonImage->sprite = face;
        winButtonImage->color = engine::Color::White();
    }
}

void WinStreakMilestoneItem::UpdateEffects() {
    if (completedEffect) completedEffect->SetActive(isCompleted);
    if (glowEffect) glowEffect->SetActive(isCurrent);
}

bool WinStreakMilestoneItem::IsPulsing() const {
    return engine::detail::IsSequenceRunning(_pulseSequence.id);
}

// The running check also protects the base scale: a second pulse would take a size in mid-swing as
// its resting size. A cell that is inactive now gets its pulse from an UpdateDisplay after it is
// activated.
void WinStreakMilestoneItem::StartPulseAnimation() {
    if (!isCurrent || !winButtonImage || IsPulsing() || !Owner().ActiveInHierarchy()) return;
    _pulseSequence = StartSequence(PulseSequence());
}

engine::Sequence WinStreakMilestoneItem::PulseSequence() {
    // Stored in the member too, because a stopped sequence doesn't reach the reset at its end.
    const engine::Vec3 s = _pulseBaseScale = Owner().transform.LocalScale();
    while (isCurrent && Owner().ActiveInHierarchy()) {
        // With strength 0.1 and speed 2 the factor swings between 0.9 and 1.1 about every 3.14 s.
        // The phase comes from the clock, not from the start of the pulse, so cells with equal
        // speed swing together.
        const float f = 1.0f + pulseStrength * std::sin(static_cast<float>(engine::Time::Now()) * pulseSpeed);
        Owner().transform.SetLocalScale(s * f);
        co_await engine::Wait::NextFrame();
    }
    Owner().transform.SetLocalScale(s);
}

void WinStreakMilestoneItem::PlayCompletionAnimation() {
    if (Owner().ActiveInHierarchy()) StartSequence(CompletionSequence());
}

// Grows to 1.2 times the size and back, linearly, in 0.6 s of game time. The size is read at the
// start, so a pulse has to be ended by UpdateDisplay beforehand; otherwise both would write the
// scale.
engine::Sequence WinStreakMilestoneItem::CompletionSequence() {
    engine::Ref<engine::SceneObject> self(&Owner());
    const engine::Vec3 s = Owner().transform.LocalScale();
    co_await ScaleTo(
        self, s * 1.2f, 0.3f, [](float t) { return t; }, false);
    co_await ScaleTo(
        self, s, 0.3f, [](float t) { return t; }, false);
    Owner().transform.SetLocalScale(s);
    if (completedEffect) completedEffect->SetActive(true);
}

// The milestone and the streak aren't registered; they arrive through Setup.
void WinStreakMilestoneItem::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WinStreakMilestoneItem)
        .Field("winNumberText", &WinStreakMilestoneItem::winNumberText)
        .Field("rewardText", &WinStreakMilestoneItem::rewardText)
        .Field("winButtonImage", &WinStreakMilestoneItem::winButtonImage)
        .Field("rewardIcon", &WinStreakMilestoneItem::rewardIcon)
        .Field("completedEffect", &WinStreakMilestoneItem::completedEffect)
        .Field("glowEffect", &WinStreakMilestoneItem::glowEffect)
        .Field("completedSprite", &WinStreakMilestoneItem::completedSprite)
        .Field("currentSprite", &WinStreakMilestoneItem::currentSprite)
        .Field("futureSprite", &WinStreakMilestoneItem::futureSprite)
        .Field("pulseSpeed", &WinStreakMilestoneItem::pulseSpeed)
        .Field("pulseStrength", &WinStreakMilestoneItem::pulseStrength);
}

} // namespace RerozEvavLiveOps::WinStreak::UI
