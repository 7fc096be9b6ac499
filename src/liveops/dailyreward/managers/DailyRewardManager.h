#pragma once
// The daily reward's rules: a scene component that keeps no state of its own (every lasting value is
// in DailyRewardData). It takes its two settings assets from the live-ops root settings when it
// starts and processes the day once a host calls Initialize: the login streak advances once per
// local day (after the reset time), held or restarted when days are missed, the milestone counter
// follows it, and day and milestone rewards are granted through the item manager. A day that begins
// while the app runs is not noticed until the next manager or CheatAdvanceDay. The first manager
// made is published; later ones stay alive and do nothing of their own.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/system/DateTime.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"
#include "liveops/items/IItemHandler.h"

#include <memory>
#include <mutex>
#include <vector>

namespace RerozEvavLiveOps::DailyReward::Managers {

using Configs::DailyRewardConfig;
using Configs::MilestoneReward;
using Configs::MilestoneRewardConfig;
using Models::ItemDisplayInfo;
using Models::TRXItemConfig;

class DailyRewardManager : public engine::Component {
public:
    static DailyRewardManager* Instance() { return s_instance.Get(); }

    // Every day-reward item granted (and the legacy and host-triggered claims).
    static inline engine::Event<const TRXItemConfig&> OnClaimItemConfig;
    // A milestone claim that granted something, with the items granted.
    static inline engine::Event<const MilestoneReward&> OnClaimMilestone;
    static inline engine::Event<bool> OnRecoveryStatusChanged;
    static inline engine::Event<int> OnStreakChanged;
    static inline engine::Event<bool> OnDailyRewardAvailabilityChanged;
    // The completed cycle and the new one.
    static inline engine::Event<int, int> OnWeeklyCycleCompleted;
    static inline engine::Event<const std::vector<TRXItemConfig>&> OnDailyRewardClaimed;

    const std::shared_ptr<const DailyRewardConfig>& Config() const { return _dailyRewardConfig; }
    const std::shared_ptr<const MilestoneRewardConfig>& MilestoneConfig() const {
        return _milestoneRewardConfig;
    }
    // For hosts and tests that hand the manager settings of their own.
    void SetConfig(std::shared_ptr<const DailyRewardConfig> config);

    // Once: processes the day. Nothing, with a warning, while either settings asset is missing.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    void CheckDailyRewardStatus();
    // Opens the calendar when a day reward is there to take.
    void CheckToShowPopupDailyReward();
    bool ShouldShowDailyRewardPopup(int playerLevel);
    // Not claimed today, a streak, and a configured day with rewards for it (with the weekly cycle
    // off there is none after the last configured day).
    bool IsRewardAvailable() const;
    bool CanClaimDailyReward() const { return IsRewardAvailable(); }
    bool TryClaimDailyReward(TRXItemConfig& claimedTrxItem);
    // Grants every reward of the current day; true, with the day saved as claimed, when anything was
    // granted. `claimedItems` lists only the items actually granted.
    bool TryClaimAllDailyRewards(std::vector<TRXItemConfig>& claimedItems);
    bool TryRecoverStreak();
    std::vector<MilestoneReward> GetAvailableMilestones() const;
    bool TryClaimMilestone(int milestoneDay, MilestoneReward& claimedMilestone);
    bool TryClaimAllMilestoneRewards(int milestoneDay, std::vector<TRXItemConfig>& claimedRewards);
    // False, with the item itself as the granted one, without an item manager.
    bool TryClaimSingleItem(const TRXItemConfig& trxItem, TRXItemConfig& actualTrxItemGranted);
    bool TryClaimItemLegacy(const TRXItemConfig& trxItem, TRXItemConfig& actualTrxItem);
    bool TryClaimItemLegacySingle(const TRXItemConfig& trxItem, TRXItemConfig& actualTrxItem);
    bool IsItemAvailable(const TRXItemConfig& trxItem) const;
    ItemDisplayInfo GetItemDisplayInfo(const TRXItemConfig& trxItem) const;
    void SetRegistryHandling(bool enabled);
    void TriggerRewardClaimEvent(const TRXItemConfig* claimedTrxItem);
    void ResetStreak();
    void ResetDailyRewardData();
    void CheatAdvanceDay();

    bool IsRecoveryAvailable() const;
    int CurrentStreak() const;
    int MilestoneProgress() const;

    // Whether a new reward day has begun at `now` since `last` (strictly after the reset time).
    bool IsNewDay(const engine::DateTime& now, const engine::DateTime& last) const;
    // Whole calendar days from `last` to `now`; 0 for never or a date in the future.
    static int CalculateDaysSince(const engine::DateTime& last, const engine::DateTime& now);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ProcessNewDay(const engine::DateTime& now, const engine::DateTime& last);
    void IncrementStreak();
    void UpdateMilestoneProgressAfterClaim();
    const MilestoneReward* ClaimableMilestone(int milestoneDay) const;
    // The item itself, or its first valid backup when it is an owned non-consumable.
    TRXItemConfig WithBackupRule(const TRXItemConfig& item) const;
    void SaveDayClaimed();

    static std::mutex _lock;
    static engine::Ref<DailyRewardManager> s_instance;

    std::shared_ptr<const DailyRewardConfig> _dailyRewardConfig;
    std::shared_ptr<const MilestoneRewardConfig> _milestoneRewardConfig;
    bool isInitialized = false;
};

} // namespace RerozEvavLiveOps::DailyReward::Managers
