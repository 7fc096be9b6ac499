/*
 * Fills one milestone button and switches its face between pending and reached. Setup has to come
 * first, since UpdateDisplay returns without a milestone; it then runs UpdateDisplay for streak 0.
 * Face changes from UpdateDisplay and ResetDisplay go through SetFace, which either swaps the
 * sprite directly or starts a fade. currentSprite holds the last face that was fully swapped in,
 * and an interrupted fade is put back to it before the next one begins.
 */
#include "liveops/winstreak/ui/WinStreakMilestoneUI.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/items/ItemManager.h"
#include "liveops/panels/GameHelper.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

using RerozEvavLiveOps::ItemSystem::ItemManager;
using RerozEvavLiveOps::UI::GameHelper;

// Depends on whether the preview is active at the moment of the call, so ask again after each
// Setup instead of keeping the reference.
engine::SceneObject& WinStreakMilestoneUI::AnimationTarget() {
    return HasRewardPreview() ? *rewardPreviewRoot : Owner();
}

bool WinStreakMilestoneUI::HasRewardPreview() const {
    return rewardPreviewRoot && rewardPreviewRoot->ActiveSelf();
}

void WinStreakMilestoneUI::Setup(const WinStreakMilestone& milestoneData, int index) {
    milestone = milestoneData;
    milestoneIndex = index;
    // Hidden first and shown again only when there is a preview picture, a reward and
    // enableShowAmount. A button that is set up anew thus can't keep the amount of its earlier
    // milestone.
    if (rewardText) rewardText->Owner().SetActive(false);
    if (milestoneIcon && milestone->milestoneIcon) milestoneIcon->sprite = milestone->milestoneIcon;
    if (milestoneText) milestoneText->SetText(std::to_string(milestone->levelsRequired));
    if (rewardPreviewRoot) {
        if (Picture avatar = milestone->Avatar()) {
            rewardPreviewRoot->SetActive(true);
            if (rewardPreviewImage) {
                rewardPreviewImage->sprite = avatar;
                GameHelper::UniformResizeImage(rewardPreviewImage.Get(), 75.0f, 75.0f,
                                               GameHelper::ImageFitMode::Contain);
            }
            if (const auto* reward = milestone->GetPrimaryReward();
                reward && enableShowAmount && rewardText) {
                rewardText->Owner().SetActive(true);
                // Without an ItemManager the raw amount is shown, such as "x5" for 5.
                ItemManager* items = ItemManager::Instance();
                rewardText->SetText(items ? items->GetItemDisplayAmount(*reward, reward->amount)
                                          : "x" + std::to_string(reward->amount));
            }
        } else {
            rewardPreviewRoot->SetActive(false);
        }
    }
    // Both are set without a fade. currentSprite matters because the UpdateDisplay below may
    // interrupt a running fade, which then falls back to this face and not to that of the earlier
    // setup.
    currentSprite = buttonPendingSprite;
    if (buttonDisplay) buttonDisplay->sprite = buttonPendingSprite;
    UpdateDisplay(0, false);
}

// The effect plays on the step from not reached to reached, not on each later update with a higher
// streak. isReached is kept up to date even when there is no button image to draw on.
void WinStreakMilestoneUI::UpdateDisplay(int currentStreak, bool isSetSpriteImmediately) {
    if (!milestone) return;
    const bool wasReached = isReached;
    isReached = milestone->IsUnlocked(currentStreak);
    if (!buttonDisplay) return;
    if (isReached && !wasReached) PlayReachedAnimation();
    SetFace(isReached ? buttonReachedSprite : buttonPendingSprite, isSetSpriteImmediately);
}

void WinStreakMilestoneUI::PlayReachedAnimation() {
    if (reachedEffect) reachedEffect->SetActive(true);
}

// Switches the reached effect off, which UpdateDisplay doesn't do when a streak falls back.
void WinStreakMilestoneUI::ResetDisplay(bool isSetSpriteImmediately) {
    if (reachedEffect) reachedEffect->SetActive(false);
    SetFace(buttonPendingSprite, isSetSpriteImmediately);
}

// An inactive button is swapped at once even when a fade was asked for. The running fade has to be
// stopped before the swap, or it would later write its own sprite over this one. Equal faces
// aren't filtered out, so the same sprite can fade again.
void WinStreakMilestoneUI::SetFace(const Picture& sprite, bool immediately) {
    if (!buttonDisplay) return;
    if (immediately || !Owner().ActiveInHierarchy()) {
        if (engine::detail::IsSequenceRunning(fadeTransitionSequence.id))
            StopSequence(fadeTransitionSequence);
        buttonDisplay->sprite = sprite;
        currentSprite = sprite;
        return;
    }
    StartSpriteTransition(sprite);
}

// The colour is restored before the new fade starts, because SmoothSpriteTransition takes the
// alpha it finds as the full one. Interrupted at alpha 0.4, the button would otherwise never get
// above 0.4 again.
void WinStreakMilestoneUI::StartSpriteTransition(Picture newSprite) {
    if (engine::detail::IsSequenceRunning(fadeTransitionSequence.id)) {
        // The interrupted fade is undone: the last completed face, fully shown.
        if (buttonDisplay) {
            buttonDisplay->sprite = currentSprite;
            buttonDisplay->color = engine::Color::White();
        }
        StopSequence(fadeTransitionSequence);
    }
    fadeTransitionSequence = StartSequence(SmoothSpriteTransition(std::move(newSprite)));
}

// Fades out, swaps the sprite at the lowest point and fades in. With 0.3 s each half takes 0.15 s,
// so alpha 1 is down to 0.5 after 0.075 s. A duration of 0 skips both loops and swaps at once. The
// sprite is taken by value, as the sequence outlives the call that started it.
engine::Sequence WinStreakMilestoneUI::SmoothSpriteTransition(Picture newSprite) {
    if (!buttonDisplay) co_return;
    engine::Ref<engine::Image> face = buttonDisplay;
    const float alpha = face->color.a;
    const float half = spriteFadeDuration / 2.0f;
    for (float elapsed = 0.0f; elapsed < half;
         elapsed += RerozEvavLiveOps::WinStreak::UI::FrameDelta(false)) {
        face->SetAlpha(alpha * (1.0f - elapsed / half));
        co_await engine::Wait::NextFrame();
        // The image may be destroyed while waiting, so it is tested after each frame before it is
        // touched again.
        if (!face) co_return;
    }
    face->sprite = newSprite;
    // From here on an interruption falls back to the new face, no longer to the old one.
    currentSprite = newSprite;
    for (float elapsed = 0.0f; elapsed < half;
         elapsed += RerozEvavLiveOps::WinStreak::UI::FrameDelta(false)) {
        face->SetAlpha(alpha * elapsed / half);
        co_await engine::Wait::NextFrame();
        if (!face) co_return;
    }
    // The loop ends short of the full value, so the starting alpha is set exactly.
    face->SetAlpha(alpha);
    fadeTransitionSequence = {};
}

// The milestone, its index and the fade state come from Setup and later calls, so they aren't
// registered.
void WinStreakMilestoneUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WinStreakMilestoneUI)
        .Field("milestoneIcon", &WinStreakMilestoneUI::milestoneIcon)
        .Field("milestoneText", &WinStreakMilestoneUI::milestoneText)
        .Field("reachedEffect", &WinStreakMilestoneUI::reachedEffect)
        .Field("rewardPreviewRoot", &WinStreakMilestoneUI::rewardPreviewRoot)
        .Field("rewardText", &WinStreakMilestoneUI::rewardText)
        .Field("rewardPreviewImage", &WinStreakMilestoneUI::rewardPreviewImage)
        .Field("enableShowAmount", &WinStreakMilestoneUI::enableShowAmount)
        .Field("buttonDisplay", &WinStreakMilestoneUI::buttonDisplay)
        .Field("buttonReachedSprite", &WinStreakMilestoneUI::buttonReachedSprite)
        .Field("buttonPendingSprite", &WinStreakMilestoneUI::buttonPendingSprite)
        .Field("spriteFadeDuration", &WinStreakMilestoneUI::spriteFadeDuration);
}
