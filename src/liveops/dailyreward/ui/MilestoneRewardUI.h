#pragma once
// One milestone marker of the reward calendar: the threshold, a claimed mark, the milestone's
// picture, an effect on the next milestone to reach and a preview bubble with its items. Once
// unlocked and not claimed it claims itself, at most once between two SetupMilestone calls, by
// raising OnAutoClaimTriggered for the calendar to handle.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"

#include <optional>
#include <string>

namespace engine {
class Animator;
class Button;
class Image;
class Registry;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::UI {

using Configs::MilestoneReward;

class MilestoneRewardUI : public engine::Component {
public:
    engine::Ref<engine::Text> dayNumberText;
    engine::Ref<engine::SceneObject> claimedIndicator;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Button> previewButton;
    engine::Ref<engine::Animator> previewAnimator;
    engine::Ref<engine::SceneObject> previewPanel;
    engine::Ref<engine::SceneObject> vfxNextToClaim;

    engine::Event<const MilestoneReward&> OnAutoClaimTriggered;

    void SetupMilestone(const MilestoneReward& milestone, bool unlocked, bool claimed);
    void UpdateState(bool unlocked, bool claimed);
    void UpdateMilestone(const MilestoneReward* newMilestone);
    void ForceRefresh() { UpdateVisuals(); }
    void ForceAutoClaim();
    void PlayClaimAnimation();
    void PreviewMilestoneReward();
    void ClosePreview();
    const MilestoneReward* GetMilestoneReward() const {
        return milestoneReward ? &*milestoneReward : nullptr;
    }
    int GetDayThreshold() const { return milestoneReward ? milestoneReward->dayThreshold : 0; }
    bool IsClaimable() const { return isUnlocked && !isClaimed; }
    bool IsClaimed() const { return isClaimed; }
    bool IsUnlocked() const { return isUnlocked; }
    std::string GetCurrentStatus() const;
    Models::Picture GetMilestoneDisplaySprite(bool isClaimedState = false) const;

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateVisuals();
    void UpdateRewardIcon();
    void CheckForAutoClaim();
    void TriggerAutoClaim();
    void SetupPreviewItems();
    engine::Sequence HideAfter(float seconds);
    engine::Sequence HideWhenClosed();

    std::optional<MilestoneReward> milestoneReward;
    bool isUnlocked = false;
    bool isClaimed = false;
    bool hasAutoClaimedThisSession = false;
    engine::SequenceHandle _hideSequence;
    engine::SequenceHandle _scaleSequence;
    engine::Vec3 _restScale{1.0f, 1.0f, 1.0f};
};

// One reward icon with its amount and a rarity colour, for authored layouts.
class RewardIconUI : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> frameImage;
    Models::Picture defaultIcon;
    Models::Picture defaultBackground;

    void SetupReward(const Models::TRXItemConfig* reward, Models::Picture customAvatar = nullptr);
    const std::optional<Models::TRXItemConfig>& GetReward() const { return rewardData; }
    void PlayClaimAnimation();
    // Above 999999 "{0:F1}M", below 1000 the number, else "{0:F1}K" (one decimal, "." always).
    static std::string FormatAmount(int amount);
    // The colour of a category, compared in lower case; white for anything unknown.
    static engine::Color RarityColor(const std::string& category);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    void SetupIcon(Models::Picture customAvatar);
    void SetupAmountText();
    void SetupBackground();

    std::optional<Models::TRXItemConfig> rewardData;
    engine::SequenceHandle _scaleSequence;
    engine::Vec3 _restScale{1.0f, 1.0f, 1.0f};
};

} // namespace RerozEvavLiveOps::DailyReward::UI
