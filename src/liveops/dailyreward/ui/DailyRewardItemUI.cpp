/*
 * Draws one day card from a stored copy of the day's data and plays its scale animations.
 * SetupItem stores the data and draws the card; RefreshDisplay draws it again from the same copy,
 * and both do nothing visible to references that are unset. The reward slots are looked up in
 * OnCreate, so a card set up before that shows no rewards until it is redrawn. Both animations
 * share one sequence handle and end by refreshing the label, indicators and button. A click is
 * only passed on as an event; nothing is granted here.
 */
#include "liveops/dailyreward/ui/DailyRewardItemUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/dailyreward/utils/AnimationUtils.h"
#include "liveops/items/ItemManager.h"

#include <algorithm>
#include <cstdio>

namespace RerozEvavLiveOps::DailyReward::UI {

using Utils::AnimationUtils;

std::string RewardAmountText(const TRXItemConfig& reward) {
    if (auto* items = ItemSystem::ItemManager::Instance())
        return items->GetItemDisplayAmount(reward, reward.amount);
    return "x" + std::to_string(reward.amount);
}

namespace {
// On the slot itself or on a child switched on in the authored slot (the slot may be off itself).
template <typename T> T* FirstOn(engine::SceneObject& object) {
    if (T* own = object.GetComponent<T>()) return own;
    // ActiveSelf tests the child's own flag, not its parents', so this also works while the slot
    // is switched off.
    for (T* found : object.GetComponentsInChildren<T>(true))
        if (found->Owner().ActiveSelf()) return found;
    return nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

// A null slot leaves all references empty, which the other methods accept.
RewardItemSlot::RewardItemSlot(engine::SceneObject* slot) : slotObject(slot) {
    if (!slot) return;
    isActive = slot->ActiveSelf();
    itemIcon = FirstOn<engine::Image>(*slot);
    valueText = FirstOn<engine::Text>(*slot);
}

void RewardItemSlot::SetReward(const TRXItemConfig* reward) {
    if (!reward) {
        Hide();
        return;
    }
    if (slotObject) slotObject->SetActive(true);
    isActive = true;
    if (itemIcon)
        if (Models::Picture avatar = reward->Avatar()) {
            itemIcon->sprite = avatar;
            itemIcon->SetNativeSize();
            itemIcon->Owner().SetActive(true);
        }
    if (valueText) valueText->SetText(RewardAmountText(*reward));
}

void RewardItemSlot::Hide() {
    if (slotObject) slotObject->SetActive(false);
    isActive = false;
}

// One decimal with "." whatever the locale.
std::string RewardItemSlot::FormatRewardAmount(int amount) {
    // Below 1000 the number is printed whole, negatives included: 999 gives "x999", 1500 gives
    // "x1.5K" and 1000000 gives "x1.0M". Rounding comes after the choice of unit, so 999999 gives
    // "x1000.0K".
    char text[32];
    if (amount > 999999)
        std::snprintf(text, sizeof text, "x%.1fM", amount / 1000000.0);
    else if (amount < 1000)
        std::snprintf(text, sizeof text, "x%d", amount);
    else
        std::snprintf(text, sizeof text, "x%.1fK", amount / 1000.0);
    std::string s = text;
    // The formats ask for no digit grouping, so a comma here can only be the locale's decimal
    // separator.
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

void DailyRewardItemUI::OnCreate() {
    // Both animations start or end at this scale, so it has to be read before one of them changes
    // it.
    _restScale = Owner().transform.LocalScale();
    InitializeRewardSlots();
}

void DailyRewardItemUI::OnDestroy() {
    if (cardButton) cardButton->onClick.RemoveAllListeners();
    StopAllSequences();
}

// Only direct children of the container whose names start with "Item" become slots. Names are
// compared as text, so "Item10" sorts before "Item2"; equal names keep their order in the
// container.
void DailyRewardItemUI::InitializeRewardSlots() {
    if (!rewardsContainer) return;
    rewardSlots.clear();
    std::vector<engine::SceneObject*> slots;
    for (engine::Transform* child : rewardsContainer->transform.Children())
        if (child->Owner().Name().starts_with("Item")) slots.push_back(&child->Owner());
    std::stable_sort(slots.begin(), slots.end(),
                     [](engine::SceneObject* a, engine::SceneObject* b) { return a->Name() < b->Name(); });
    for (engine::SceneObject* slot : slots)
        rewardSlots.emplace_back(slot);
}

void DailyRewardItemUI::SetupItem(const DailyRewardDayData& data) {
    dayData = data;
    UpdateVisuals();
    UpdateRewards();
}

void DailyRewardItemUI::RefreshDisplay() {
    if (!dayData) return;
    UpdateVisuals();
    UpdateRewards();
}

void DailyRewardItemUI::UpdateVisuals() {
    if (!dayData) return;
    if (dayText) dayText->SetText("DAY " + std::to_string(dayData->dayNumber));
    UpdateStateOverlays();
    UpdateInteractability();
}

void DailyRewardItemUI::SetLabelFont(const std::string& font) {
    if (dayText && !font.empty()) dayText->font = font;
}

void DailyRewardItemUI::UpdateStateOverlays() {
    if (!dayData) return;
    SetLabelFont(normalFont);
    // Everything is switched off first, so a card reused for another day keeps no indicator from
    // the last one. A day that is available but neither current nor claimed ends with none.
    SetActive(claimedCheckmark, false);
    SetActive(lockIcon, false);
    engine::Animator* claimableAnimator =
        claimableIcon ? claimableIcon->GetComponent<engine::Animator>() : nullptr;
    SetActive(claimableIcon, false);
    if (claimableAnimator) claimableAnimator->SetEnabled(false);
    // Claimed is tested before current because the current day can already be claimed. The
    // claimable icon is then shown too, but with its animator left disabled.
    if (dayData->isClaimed) {
        SetActive(claimedCheckmark, true);
        SetActive(claimableIcon, true);
        SetLabelFont(claimableFont);
    } else if (dayData->isCurrentDay) {
        // Without the icon the branch ends here: the effect is not started and the label keeps the
        // normal font.
        if (!claimableIcon) return;
        claimableIcon->SetActive(true);
        SetActive(vfxClaimable, true);
        if (claimableAnimator) claimableAnimator->SetEnabled(true);
        SetLabelFont(claimableFont);
    } else if (!dayData->isAvailable) {
        SetActive(lockIcon, true);
        SetLabelFont(normalFont);
    }
}

void DailyRewardItemUI::UpdateInteractability() {
    if (cardButton && dayData) cardButton->SetInteractable(dayData->isCurrentDay && !dayData->isClaimed);
}

void DailyRewardItemUI::UpdateRewards() {
    // The single picture replaces the slots only when the day asks for it and really has one;
    // otherwise the rewards are drawn slot by slot.
    const Models::Picture avatar =
        dayData && dayData->useCustomAvatar ? dayData->GetEffectiveAvatar() : nullptr;
    if (avatar) {
        if (customAvatarImg) {
            customAvatarImg->sprite = avatar;
            customAvatarImg->SetNativeSize();
            customAvatarImg->Owner().SetActive(true);
        }
        for (auto& slot : rewardSlots)
            slot.Hide();
        SetActive(rewardsContainer, false);
        return;
    }
    // Undoes the picture mode, since the same card may have shown a custom picture before.
    if (customAvatarImg) customAvatarImg->Owner().SetActive(false);
    SetActive(rewardsContainer, true);
    // Going from three rewards to one would otherwise leave two old ones showing.
    for (auto& slot : rewardSlots)
        slot.Hide();
    // A named empty list lets the choice below bind a reference to either list without copying the
    // rewards.
    const std::vector<TRXItemConfig> none;
    const auto& rewards = dayData ? dayData->rewards : none;
    // With five rewards and three slots, the first three are shown.
    const size_t shown = std::min(rewards.size(), rewardSlots.size());
    for (size_t i = 0; i < shown; ++i)
        rewardSlots[i].SetReward(&rewards[i]);
    AdjustRewardLayout(static_cast<int>(rewards.size()));
}

// One reward gets spacing 0, two or three get 10, four or more get 5; from five on the container
// also shrinks to 0.8. Four rewards are therefore closer together but still full size. The scale
// is set outright, replacing whatever the container had.
void DailyRewardItemUI::AdjustRewardLayout(int rewardCount) {
    if (!rewardsContainer) return;
    if (auto* layout = rewardsContainer->GetComponent<engine::HorizontalLayoutGroup>())
        layout->spacing = rewardCount > 3 ? 5.0f : rewardCount >= 2 ? 10.0f : 0.0f;
    const float scale = rewardCount > 4 ? 0.8f : 1.0f;
    rewardsContainer->transform.SetLocalScale(engine::Vec3(scale, scale, scale));
}

// The effect goes off before the event is raised, so a listener that redraws the card has the last
// word on it.
void DailyRewardItemUI::OnCardClicked() {
    DisableVfx();
    if (dayData) OnItemClicked.Raise(*dayData);
}

void DailyRewardItemUI::DisableVfx() {
    SetActive(vfxClaimable, false);
}

// An index out of range is ignored. Showing a slot leaves its picture and text as they were, and
// the next reward update overrides the choice.
void DailyRewardItemUI::SetRewardSlotVisibility(int slotIndex, bool visible) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(rewardSlots.size())) return;
    RewardItemSlot& slot = rewardSlots[static_cast<size_t>(slotIndex)];
    if (visible)
        SetActive(slot.slotObject, true);
    else
        slot.Hide();
}

// Tests in the same order as UpdateStateOverlays, so text and indicator agree.
std::string DailyRewardItemUI::GetCurrentStatus() const {
    if (!dayData) return "No Data";
    if (dayData->isClaimed) return "Claimed";
    if (dayData->isCurrentDay) return "Claimable";
    return dayData->isAvailable ? "Available" : "Locked";
}

bool DailyRewardItemUI::IsAnyStatusIndicatorActive() const {
    const auto on = [](const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); };
    return on(claimedCheckmark) || on(lockIcon) || on(claimableIcon);
}

// A stopped animation leaves the card at whatever scale it had reached, so the resting scale is
// restored before the next one starts.
void DailyRewardItemUI::StartScaleSequence(engine::Sequence sequence) {
    StopSequence(_scaleSequence);
    Owner().transform.SetLocalScale(_restScale);
    _scaleSequence = StartSequence(std::move(sequence));
}

void DailyRewardItemUI::PlayClaimAnimation() {
    StartScaleSequence(ClaimSequence());
}

void DailyRewardItemUI::PlayUnlockAnimation() {
    StartScaleSequence(UnlockSequence());
}

engine::Sequence DailyRewardItemUI::ClaimSequence() {
    engine::Ref<engine::SceneObject> self(&Owner());
    const engine::Vec3 k = _restScale;
    co_await AnimationUtils::ScaleAnimation(self, k, k * 1.15f, 0.2f, &AnimationUtils::EaseOutBack);
    co_await AnimationUtils::ScaleAnimation(self, k * 1.15f, k, 0.3f, &AnimationUtils::EaseOutBounce);
    co_await engine::Wait::Seconds(0.3f);
    // Reached only if the animation runs to its end; a sequence stopped earlier skips this
    // refresh.
    UpdateVisuals();
}

engine::Sequence DailyRewardItemUI::UnlockSequence() {
    engine::Ref<engine::SceneObject> self(&Owner());
    const engine::Vec3 k = _restScale;
    // Shrunk before the pause, so the card does not stand at full size until it starts growing.
    Owner().transform.SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
    co_await engine::Wait::Seconds(0.1f);
    co_await AnimationUtils::ScaleAnimation(self, engine::Vec3(0.0f, 0.0f, 0.0f), k, 0.4f,
                                            &AnimationUtils::EaseOutBounce);
    UpdateVisuals();
}

void DailyRewardItemUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, DailyRewardItemUI)
        .Field("dayText", &DailyRewardItemUI::dayText)
        .Field("rewardsContainer", &DailyRewardItemUI::rewardsContainer)
        .Field("cardButton", &DailyRewardItemUI::cardButton)
        .Field("customAvatarImg", &DailyRewardItemUI::customAvatarImg)
        .Field("claimedCheckmark", &DailyRewardItemUI::claimedCheckmark)
        .Field("lockIcon", &DailyRewardItemUI::lockIcon)
        .Field("claimableIcon", &DailyRewardItemUI::claimableIcon)
        .Field("vfxClaimable", &DailyRewardItemUI::vfxClaimable)
        .Field("claimableFont", &DailyRewardItemUI::claimableFont)
        .Field("normalFont", &DailyRewardItemUI::normalFont)
        .Method("OnCardClicked", &DailyRewardItemUI::OnCardClicked);
}

} // namespace RerozEvavLiveOps::DailyReward::UI
