#pragma once
// One day card of the reward calendar: the day label, a slot per reward (or one big custom
// picture) and one status indicator (claimed, claimable or locked). Its button reports a click to
// the calendar. The claim and unlock animations scale the card from its resting scale; a new one
// stops the one running, so stacked animations never leave the card mis-scaled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "liveops/dailyreward/DailyRewardDay.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Registry;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::UI {

using Models::DailyRewardDayData;
using Models::TRXItemConfig;

// The item manager's amount text, or "x{amount}" without an item manager.
std::string RewardAmountText(const TRXItemConfig& reward);

// One reward slot of a card: an object named "Item..." under the card's reward container.
class RewardItemSlot {
public:
    engine::Ref<engine::SceneObject> slotObject;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> valueText;
    bool isActive = false;

    explicit RewardItemSlot(engine::SceneObject* slot);
    // None hides the slot.
    void SetReward(const TRXItemConfig* reward);
    void Hide();
    static std::string FormatRewardAmount(int amount);
};

class DailyRewardItemUI : public engine::Component {
public:
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::SceneObject> rewardsContainer;
    engine::Ref<engine::Button> cardButton;
    engine::Ref<engine::Image> customAvatarImg;
    engine::Ref<engine::SceneObject> claimedCheckmark;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SceneObject> claimableIcon;
    engine::Ref<engine::SceneObject> vfxClaimable;
    std::string claimableFont;
    std::string normalFont;

    engine::Event<const DailyRewardDayData&> OnItemClicked;

    void SetupItem(const DailyRewardDayData& data);
    void RefreshDisplay();
    void ForceUpdateStatusIndicators() { UpdateStateOverlays(); }
    void OnCardClicked();
    void DisableVfx();
    void PlayClaimAnimation();
    void PlayUnlockAnimation();
    void SetRewardSlotVisibility(int slotIndex, bool visible);
    int GetDayNumber() const { return dayData ? dayData->dayNumber : 0; }
    std::string GetCurrentStatus() const;
    bool IsAnyStatusIndicatorActive() const;
    const std::optional<DailyRewardDayData>& DayData() const { return dayData; }
    const std::vector<RewardItemSlot>& RewardSlots() const { return rewardSlots; }

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitializeRewardSlots();
    void UpdateVisuals();
    void UpdateStateOverlays();
    void UpdateInteractability();
    void UpdateRewards();
    void AdjustRewardLayout(int rewardCount);
    void SetLabelFont(const std::string& font);
    engine::Sequence ClaimSequence();
    engine::Sequence UnlockSequence();
    void StartScaleSequence(engine::Sequence sequence);

    std::optional<DailyRewardDayData> dayData;
    std::vector<RewardItemSlot> rewardSlots;
    engine::SequenceHandle _scaleSequence;
    engine::Vec3 _restScale{1.0f, 1.0f, 1.0f};
};

} // namespace RerozEvavLiveOps::DailyReward::UI
