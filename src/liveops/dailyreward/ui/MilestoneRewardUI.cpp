/*
 * Shows milestone markers with a timed preview panel, and separately a reward icon with amount and
 * category colour. A marker gets its milestone and its unlocked and claimed flags from outside,
 * redraws, and raises an event when an unlocked, unclaimed milestone is due; it grants nothing
 * itself, so a listener has to do the claim and report back through UpdateState. A session flag
 * keeps repeated updates from raising the event again. The claim animation and the preview's
 * closing run under separate handles, so neither stops the other.
 */
#include "liveops/dailyreward/ui/MilestoneRewardUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/dailyreward/DailyRewardData.h"
#include "liveops/dailyreward/PopupDailyReward.h"
#include "liveops/dailyreward/managers/DailyRewardManager.h"
#include "liveops/dailyreward/utils/AnimationUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace RerozEvavLiveOps::DailyReward::UI {

using Managers::DailyRewardManager;
using Models::DailyRewardData;
using Utils::AnimationUtils;

void MilestoneRewardUI::OnCreate() {
    _restScale = Owner().transform.LocalScale();
}

void MilestoneRewardUI::OnStart() {
    if (previewButton) {
        // Clearing first leaves this as the only listener added in code, so one click opens the
        // preview once. Listeners that others added before this point are lost.
        previewButton->onClick.RemoveAllListeners();
        previewButton->onClick.AddListener(this, &MilestoneRewardUI::PreviewMilestoneReward);
    }
    if (previewPanel) previewPanel->SetActive(false);
}

void MilestoneRewardUI::OnDestroy() {
    if (previewButton) previewButton->onClick.RemoveAllListeners();
    StopAllSequences();
}

// Can raise the auto-claim event before it returns, so listeners must be attached first. The
// session flag is set afresh from `claimed`, so a second call with an unlocked, unclaimed
// milestone raises the event again.
void MilestoneRewardUI::SetupMilestone(const MilestoneReward& milestone, bool unlocked, bool claimed) {
    milestoneReward = milestone;
    isUnlocked = unlocked;
    isClaimed = claimed;
    hasAutoClaimedThisSession = claimed;
    UpdateVisuals();
    CheckForAutoClaim();
}

void MilestoneRewardUI::UpdateState(bool unlocked, bool claimed) {
    // Both changes are worked out before the flags are overwritten. Calling this twice with
    // unlocked true and claimed false finds a change only the first time.
    const bool becameUnlocked = unlocked && !isUnlocked;
    const bool becameClaimed = claimed && !isClaimed;
    isUnlocked = unlocked;
    isClaimed = claimed;
    UpdateVisuals();
    if (becameUnlocked && !claimed) CheckForAutoClaim();
    if (becameClaimed) hasAutoClaimedThisSession = true;
}

// Replaces the milestone's content only: the flags stay, and no auto-claim is checked.
void MilestoneRewardUI::UpdateMilestone(const MilestoneReward* newMilestone) {
    if (!newMilestone) return;
    milestoneReward = *newMilestone;
    UpdateVisuals();
}

// Does not ask whether the milestone is unlocked, so a locked marker raises the event as well;
// only a claimed or empty one is left out.
void MilestoneRewardUI::ForceAutoClaim() {
    if (!milestoneReward || isClaimed) return;
    hasAutoClaimedThisSession = false;
    TriggerAutoClaim();
}

std::string MilestoneRewardUI::GetCurrentStatus() const {
    if (!milestoneReward) return "No Data";
    if (isClaimed) return "Claimed";
    return isUnlocked ? "Auto-Claiming" : "Locked";
}

void MilestoneRewardUI::UpdateVisuals() {
    if (!milestoneReward) return;
    if (dayNumberText) dayNumberText->SetText(std::to_string(milestoneReward->dayThreshold));
    if (claimedIndicator) claimedIndicator->SetActive(isClaimed);
    // Without a manager or its milestone settings no marker is the next one.
    int next = 0;
    // Every marker looks up the next milestone for itself. If its threshold is 14, the marker for
    // 14 shows the effect and the one for 7 does not, so all markers need a redraw when the
    // progress moves.
    if (DailyRewardManager* manager = DailyRewardManager::Instance())
        if (const auto& config = manager->MilestoneConfig())
            if (const MilestoneReward* m = config->GetNextMilestone(DailyRewardData::MilestoneProgress()))
                next = m->dayThreshold;
    if (vfxNextToClaim) vfxNextToClaim->SetActive(next == milestoneReward->dayThreshold && !isClaimed);
    UpdateRewardIcon();
}

void MilestoneRewardUI::UpdateRewardIcon() {
    if (!rewardIcon || !milestoneReward) return;
    Models::Picture picture = GetMilestoneDisplaySprite(isClaimed);
    rewardIcon->sprite = picture;
    // With no picture the sprite is cleared, and size and colour stay as they were.
    if (!picture) return;
    rewardIcon->SetNativeSize();
    const MilestoneReward& m = *milestoneReward;
    // A claimed milestone is dimmed to 0.8 with its own claimed picture and to 0.7 with an
    // ordinary one, but a custom skin stays at full brightness even when claimed. Unclaimed ones
    // are not dimmed.
    float grey = 1.0f;
    if (isClaimed && m.useCustomClaimedSprite && m.customClaimedSprite)
        grey = 0.8f;
    else if (m.useCustomSkin && m.customSkinSprite)
        grey = 1.0f;
    else if (isClaimed)
        grey = 0.7f;
    rewardIcon->color = engine::Color(grey, grey, grey, 1.0f);
}

// The milestone's own choice comes first, then the claimed picture, the custom skin and the
// primary reward's avatar. The result is null when none of them gives a picture.
Models::Picture MilestoneRewardUI::GetMilestoneDisplaySprite(bool isClaimedState) const {
    if (!milestoneReward) return nullptr;
    const MilestoneReward& m = *milestoneReward;
    if (Models::Picture picture = m.GetDisplaySprite(isClaimedState)) return picture;
    if (isClaimedState && m.useCustomClaimedSprite && m.customClaimedSprite) return m.customClaimedSprite;
    if (m.useCustomSkin && m.customSkinSprite) return m.customSkinSprite;
    if (const Models::TRXItemConfig* primary = m.GetPrimaryReward()) return primary->GetEffectiveAvatar();
    return nullptr;
}

void MilestoneRewardUI::CheckForAutoClaim() {
    if (isUnlocked && !isClaimed && !hasAutoClaimedThisSession) TriggerAutoClaim();
}

void MilestoneRewardUI::TriggerAutoClaim() {
    if (!milestoneReward) return;
    // Set before the event is raised, so a listener that calls UpdateState from inside it cannot
    // set off a second claim.
    hasAutoClaimedThisSession = true;
    PlayClaimAnimation();
    // Listeners get a copy, because one of them may replace the stored milestone while the event
    // is still being raised.
    const MilestoneReward milestone = *milestoneReward;
    OnAutoClaimTriggered.Raise(milestone);
}

void MilestoneRewardUI::PlayClaimAnimation() {
    StopSequence(_scaleSequence);
    Owner().transform.SetLocalScale(_restScale);
    engine::Ref<engine::SceneObject> self(&Owner());
    const engine::Vec3 k = _restScale;
    // The lambda captures nothing and takes its values as parameters on purpose. Parameters are
    // copied into the coroutine's own frame, while captures would live in the temporary lambda
    // object, which is gone once this statement ends and the animation is still running.
    _scaleSequence = StartSequence([](engine::Ref<engine::SceneObject> target,
                                      engine::Vec3 k) -> engine::Sequence {
        co_await AnimationUtils::ScaleAnimation(target, k, k * 1.15f, 0.2f, &AnimationUtils::EaseOutBack);
        co_await AnimationUtils::ScaleAnimation(target, k * 1.15f, k, 0.3f, &AnimationUtils::EaseOutBounce);
        co_await engine::Wait::Seconds(0.1f);
    }(self, k));
}

void MilestoneRewardUI::PreviewMilestoneReward() {
    if (!milestoneReward || !previewPanel) return;
    if (RerozEvavLiveOps::UI::PopupDailyReward* calendar = RerozEvavLiveOps::UI::PopupDailyReward::Instance())
        calendar->HideAllPreviewMilestoneItems(this);
    previewPanel->SetActive(true);
    if (previewAnimator) previewAnimator->Play("Open");
    // A new click restarts the two seconds. Without the stop, a click at 0 and another at 1.5
    // seconds would close the panel at 2 instead of 3.5.
    StopSequence(_hideSequence);
    _hideSequence = StartSequence(HideAfter(2.0f));
    SetupPreviewItems();
}

engine::Sequence MilestoneRewardUI::HideAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    ClosePreview();
}

// HideAfter calls this from within the sequence that is stopped here, so nothing that must run
// should be added after that call.
void MilestoneRewardUI::ClosePreview() {
    if (!previewPanel) return;
    if (previewAnimator) previewAnimator->Play("Close");
    StopSequence(_hideSequence);
    _hideSequence = StartSequence(HideWhenClosed());
}

engine::Sequence MilestoneRewardUI::HideWhenClosed() {
    // Gives the animator a frame to enter "Close"; tested at once, the loop could end immediately
    // and cut the animation off. The panel goes off when the animator leaves that state, so the
    // state must lead on to another. Without an animator it goes off after this one frame.
    co_await engine::Wait::NextFrame();
    while (previewAnimator && previewAnimator->GetCurrentStateName(0) == "Close")
        co_await engine::Wait::NextFrame();
    if (previewPanel) previewPanel->SetActive(false);
}

void MilestoneRewardUI::SetupPreviewItems() {
    if (!milestoneReward || !previewPanel) return;
    const auto& rewards = milestoneReward->rewards;
    auto cells = previewPanel->GetComponentsInChildren<RerozEvavLiveOps::UI::PreviewItem>(true);
    // Rewards fill the cells in order: two rewards in four cells fill the first two and hide the
    // rest, while a fifth reward would not be shown.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i < rewards.size()) {
            cells[i]->SetupPreview(rewards[i]);
            cells[i]->ShowPreview();
        } else {
            cells[i]->HidePreview();
        }
    }
}

void MilestoneRewardUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, MilestoneRewardUI)
        .Field("dayNumberText", &MilestoneRewardUI::dayNumberText)
        .Field("claimedIndicator", &MilestoneRewardUI::claimedIndicator)
        .Field("rewardIcon", &MilestoneRewardUI::rewardIcon)
        .Field("previewButton", &MilestoneRewardUI::previewButton)
        .Field("previewAnimator", &MilestoneRewardUI::previewAnimator)
        .Field("previewPanel", &MilestoneRewardUI::previewPanel)
        .Field("vfxNextToClaim", &MilestoneRewardUI::vfxNextToClaim)
        .Method("PreviewMilestoneReward", &MilestoneRewardUI::PreviewMilestoneReward);
}

void RewardIconUI::OnCreate() {
    _restScale = Owner().transform.LocalScale();
}

// A null reward leaves the icon as it was. Otherwise the reward is copied first, since the three
// steps read the stored copy.
void RewardIconUI::SetupReward(const Models::TRXItemConfig* reward, Models::Picture customAvatar) {
    if (!reward) return;
    rewardData = *reward;
    SetupIcon(std::move(customAvatar));
    SetupAmountText();
    SetupBackground();
}

void RewardIconUI::SetupIcon(Models::Picture customAvatar) {
    if (!iconImage || !rewardData) return;
    Models::Picture picture = customAvatar ? customAvatar : rewardData->Avatar();
    const engine::Color tint = rewardData->TintColor();
    if (picture) {
        iconImage->sprite = picture;
        iconImage->color = tint;
    } else if (defaultIcon) {
        iconImage->sprite = defaultIcon;
        // A tint with all four channels at zero would make the default icon invisible, so it
        // counts as unset and becomes white. Opaque black has a squared length of 1 and is kept.
        const float lengthSquared = tint.r * tint.r + tint.g * tint.g + tint.b * tint.b + tint.a * tint.a;
        iconImage->color = lengthSquared < 1e-10f ? engine::Color::White() : tint;
    }
}

void RewardIconUI::SetupAmountText() {
    if (!amountText || !rewardData) return;
    // A single item shows no number. The label's object is switched both ways because the icon may
    // be set up again with another amount.
    if (rewardData->amount > 1) {
        amountText->SetText(FormatAmount(rewardData->amount));
        amountText->Owner().SetActive(true);
    } else {
        amountText->Owner().SetActive(false);
    }
}

void RewardIconUI::SetupBackground() {
    if (!rewardData) return;
    if (backgroundImage && defaultBackground) backgroundImage->sprite = defaultBackground;
    const engine::Color colour = RarityColor(rewardData->Category());
    if (backgroundImage) backgroundImage->color = colour;
    if (frameImage) frameImage->color = colour;
}

// Same steps as the day card's amounts but without the "x": 999 gives "999" and 2500 gives "2.5K".
std::string RewardIconUI::FormatAmount(int amount) {
    char text[32];
    if (amount > 999999)
        std::snprintf(text, sizeof text, "%.1fM", amount / 1000000.0);
    else if (amount < 1000)
        std::snprintf(text, sizeof text, "%d", amount);
    else
        std::snprintf(text, sizeof text, "%.1fK", amount / 1000.0);
    std::string s = text;
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

engine::Color RewardIconUI::RarityColor(const std::string& category) {
    // An empty category counts as common, which ends in white just like a name not listed here.
    std::string lower = category.empty() ? "common" : category;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "legendary") return engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    if (lower == "epic") return engine::Color(0.6f, 0.2f, 1.0f, 1.0f);
    if (lower == "rare") return engine::Color(0.2f, 0.6f, 1.0f, 1.0f);
    if (lower == "uncommon") return engine::Color(0.2f, 1.0f, 0.2f, 1.0f);
    return engine::Color::White();
}

void RewardIconUI::PlayClaimAnimation() {
    StopSequence(_scaleSequence);
    Owner().transform.SetLocalScale(_restScale);
    engine::Ref<engine::SceneObject> self(&Owner());
    // Takes the target and scale as parameters for the same reason as the marker's claim
    // animation: they must outlive the lambda.
    _scaleSequence = StartSequence([](engine::Ref<engine::SceneObject> target,
                                      engine::Vec3 k) -> engine::Sequence {
        co_await AnimationUtils::ScaleAnimation(target, k, k * 1.3f, 0.2f, &AnimationUtils::EaseOutQuad);
        co_await AnimationUtils::ScaleAnimation(target, k * 1.3f, k, 0.3f, &AnimationUtils::EaseOutBounce);
    }(self, _restScale));
}

void RewardIconUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, RewardIconUI)
        .Field("iconImage", &RewardIconUI::iconImage)
        .Field("amountText", &RewardIconUI::amountText)
        .Field("backgroundImage", &RewardIconUI::backgroundImage)
        .Field("frameImage", &RewardIconUI::frameImage)
        .Field("defaultIcon", &RewardIconUI::defaultIcon)
        .Field("defaultBackground", &RewardIconUI::defaultBackground);
}

} // namespace RerozEvavLiveOps::DailyReward::UI
