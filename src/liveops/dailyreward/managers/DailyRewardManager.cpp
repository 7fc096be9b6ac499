/*
 * Runs the daily reward: it detects a new day, moves the streak and milestone progress, grants
 * rewards through ItemManager and tells listeners through static events. The progress itself lives
 * in DailyRewardData, so the methods read and write that shared store rather than fields. Settings
 * must arrive through OnStart or SetConfig before Initialize, which makes the first status check;
 * later days are noticed when CheckDailyRewardStatus is called again. A new day clears the claimed
 * flag and updates the streak, which selects the day a claim then pays out. Claims store their
 * result before raising the event that announces the completed claim.
 */
#include "liveops/dailyreward/managers/DailyRewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "liveops/dailyreward/DailyRewardData.h"
#include "liveops/dailyreward/PopupDailyReward.h"
#include "liveops/items/ItemManager.h"
#include "liveops/items/ItemRegistry.h"
#include "liveops/panels/TarvoGuiManager.h"

namespace RerozEvavLiveOps::DailyReward::Managers {

using engine::DateTime;
using engine::TimeSpan;
using ItemSystem::ItemManager;
using Models::DailyRewardData;

std::mutex DailyRewardManager::_lock;
engine::Ref<DailyRewardManager> DailyRewardManager::s_instance;

// The first manager created becomes the instance, and a later one leaves it in place. OnDestroy
// therefore clears the pointer only when it refers to the object being destroyed.
void DailyRewardManager::OnCreate() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!s_instance) s_instance = this;
}

void DailyRewardManager::OnDestroy() {
    std::lock_guard<std::mutex> guard(_lock);
    if (s_instance.Get() == this) s_instance = {};
}

void DailyRewardManager::OnStart() {
    auto config = RerozEvavLiveOps::UI::TarvoGuiManager::LiveOpsConfig("DailyRewardManager");
    if (!config) return;
    if (!config->dailyRewardConfig)
        engine::Log::Warning("[DailyRewardManager] The live-ops settings name no DailyRewardConfig");
    SetConfig(config->dailyRewardConfig);
}

// A null config is accepted and drops the milestone settings too. This only swaps the settings; it
// does not run the status check.
void DailyRewardManager::SetConfig(std::shared_ptr<const DailyRewardConfig> config) {
    _dailyRewardConfig = std::move(config);
    _milestoneRewardConfig = _dailyRewardConfig ? _dailyRewardConfig->milestoneRewardConfig : nullptr;
    if (_dailyRewardConfig && !_milestoneRewardConfig)
        engine::Log::Warning("[DailyRewardManager] The DailyRewardConfig names no MilestoneRewardConfig");
}

// When settings are missing, isInitialized stays false, so the call can be repeated after
// SetConfig. Once it has succeeded, further calls do nothing.
void DailyRewardManager::Initialize() {
    if (isInitialized) return;
    if (!_dailyRewardConfig || !_milestoneRewardConfig) {
        engine::Log::Warning("[DailyRewardManager] Settings missing; the daily reward stays off");
        return;
    }
    CheckDailyRewardStatus();
    isInitialized = true;
}

bool DailyRewardManager::IsNewDay(const DateTime& now, const DateTime& last) const {
    // No stored date means no day was processed yet, which counts as a new day at any hour.
    if (last == DateTime::MinValue()) return true;
    const int hour = _dailyRewardConfig ? _dailyRewardConfig->resetHour : 0;
    const int minute = _dailyRewardConfig ? _dailyRewardConfig->resetMinute : 0;
    const TimeSpan resetTime = TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute);
    const DateTime todayReset = now.Date() + resetTime;
    const DateTime lastReset = last.Date() + resetTime;
    // With a 04:00 reset and a last date on Monday, Tuesday 03:00 is still the old day and the new
    // one starts just after Tuesday 04:00. This first test matters after longer gaps: on Wednesday
    // 03:00 the second comparison alone would already pass.
    if (now < todayReset) return false;
    return now > lastReset + TimeSpan::FromDays(1);
}

// Counts calendar dates, not elapsed hours: Monday 23:59 to Tuesday 00:01 is 1. A clock set back
// gives 0 rather than a negative count.
int DailyRewardManager::CalculateDaysSince(const DateTime& last, const DateTime& now) {
    if (last == DateTime::MinValue()) return 0;
    const int64_t days = (now.Date() - last.Date()).Ticks() / TimeSpan::TicksPerDay;
    return days < 0 ? 0 : static_cast<int>(days);
}

void DailyRewardManager::CheckDailyRewardStatus() {
    const DateTime now = DateTime::Now();
    const DateTime last = DailyRewardData::LastClaimDate();
    if (!IsNewDay(now, last)) return;
    // Must come before ProcessNewDay, which raises the availability event with IsRewardAvailable;
    // that returns false while the claimed flag is set.
    DailyRewardData::SetClaimedToday(false);
    ProcessNewDay(now, last);
}

void DailyRewardManager::ProcessNewDay(const DateTime& now, const DateTime& last) {
    using Configs::DailyRewardCountingType;
    const int days = CalculateDaysSince(last, now);
    const DailyRewardCountingType mode =
        _dailyRewardConfig ? _dailyRewardConfig->countingType : DailyRewardCountingType::ConsecutiveLogins;
    // Starts over at day 1 without going through IncrementStreak, so milestone progress is left
    // alone and no cycle event is raised.
    const auto restart = [] {
        DailyRewardData::SetCurrentStreak(1);
        DailyRewardData::SetRecoveryAvailable(false);
    };
    // One date on continues the streak. Zero days is the first run, where ConsecutiveLogins only
    // lifts a streak of 0 to 1, while the other modes always add a day.
    if (days <= 1) {
        if (days == 1 || mode != DailyRewardCountingType::ConsecutiveLogins || CurrentStreak() == 0)
            IncrementStreak();
        if (mode == DailyRewardCountingType::AllowSkipWithRecovery)
            DailyRewardData::SetRecoveryAvailable(false);
    } else if (days == 2 && mode == DailyRewardCountingType::AllowSkipWithRecovery) {
        // Exactly one day was missed, so the streak is held instead of restarted. With a streak of
        // 5 and a last date on Monday, Wednesday keeps 5 and TryRecoverStreak can make it 6; the
        // other modes go back to 1.
        DailyRewardData::SetRecoveryAvailable(true);
        OnRecoveryStatusChanged.Raise(true);
    } else {
        restart();
    }
    // The date records the last processed day as well as the last claim.
    DailyRewardData::SetLastClaimDate(now);
    // Raised after the streak and the date are stored, so a handler reads the new day's values,
    // and a nested status check finds no further new day.
    OnStreakChanged.Raise(CurrentStreak());
    OnDailyRewardAvailabilityChanged.Raise(IsRewardAvailable());
}

void DailyRewardManager::IncrementStreak() {
    const int streak = CurrentStreak() + 1;
    DailyRewardData::SetCurrentStreak(streak);
    // With a 7-day cycle, going from 7 to 8 raises the event with 1 as the completed cycle and 2
    // as the new one. The claimed flag is cleared first, so handlers find the new cycle's first
    // day unclaimed.
    if (_dailyRewardConfig && _dailyRewardConfig->enableWeeklyCycle &&
        _dailyRewardConfig->IsNewCycle(streak)) {
        const int cycle = _dailyRewardConfig->GetCycleNumber(streak);
        DailyRewardData::SetClaimedToday(false);
        OnWeeklyCycleCompleted.Raise(cycle - 1, cycle);
    }
    UpdateMilestoneProgressAfterClaim();
}

// Called from IncrementStreak, so progress follows the streak's advances rather than the claims
// themselves.
void DailyRewardManager::UpdateMilestoneProgressAfterClaim() {
    const int last = _milestoneRewardConfig ? _milestoneRewardConfig->LastThreshold() : 0;
    const int progress = MilestoneProgress();
    // With a last threshold of 28, progress climbs to 28 and stays there until the next advance,
    // which returns it to 0 and overwrites the claimed record in the same step. Without milestones
    // the threshold is 0, and progress stays at 0.
    if (progress < last) {
        DailyRewardData::SetMilestoneProgress(progress + 1);
    } else {
        DailyRewardData::SetClaimedMilestones("");
        DailyRewardData::SetMilestoneProgress(0);
    }
}

void DailyRewardManager::CheckToShowPopupDailyReward() {
    if (IsRewardAvailable()) RerozEvavLiveOps::UI::PopupDailyReward::Show();
}

// The level limit comes first and also holds back unclaimed milestones. Above it, a milestone
// alone is enough to show the popup after the day's reward was taken.
bool DailyRewardManager::ShouldShowDailyRewardPopup(int playerLevel) {
    if (_dailyRewardConfig && playerLevel < _dailyRewardConfig->minimumLevelToShow) return false;
    if (IsRewardAvailable()) return true;
    return !GetAvailableMilestones().empty();
}

bool DailyRewardManager::IsRewardAvailable() const {
    if (DailyRewardData::ClaimedToday()) return false;
    const int streak = CurrentStreak();
    if (streak <= 0 || !_dailyRewardConfig) return false;
    const Models::DailyRewardDay* day = _dailyRewardConfig->GetDailyReward(streak);
    return day && day->HasRewards();
}

// Call only after something was granted: it closes the day to both claim methods and adds a login
// day on each call.
void DailyRewardManager::SaveDayClaimed() {
    DailyRewardData::SetClaimedToday(true);
    DailyRewardData::SetLastClaimDate(DateTime::Now());
    // A login day counts once its reward has been taken.
    DailyRewardData::SetTotalLoginDays(DailyRewardData::TotalLoginDays() + 1);
}

bool DailyRewardManager::TryClaimAllDailyRewards(std::vector<TRXItemConfig>& claimedItems) {
    claimedItems.clear();
    if (DailyRewardData::ClaimedToday() || CurrentStreak() < 1 || !_dailyRewardConfig) return false;
    const Models::DailyRewardDay* day = _dailyRewardConfig->GetDailyReward(CurrentStreak());
    if (!day) return false;
    ItemManager* items = ItemManager::Instance();
    for (const TRXItemConfig& reward : day->rewards) {
        // An invalid or refused reward is skipped without stopping the rest. If one of three is
        // refused, the other two are returned and the day still counts as claimed.
        if (!reward.IsValid() || !items) continue;
        TRXItemConfig granted;
        if (!items->TryClaimSingleItem(&reward, granted)) continue;
        claimedItems.push_back(granted);
        OnClaimItemConfig.Raise(granted);
    }
    // With nothing granted the day stays unclaimed, so the claim can be tried again.
    if (claimedItems.empty()) {
        engine::Log::Warning("[DailyRewardManager] Nothing of day ", CurrentStreak(), " could be granted");
        return false;
    }
    SaveDayClaimed();
    OnDailyRewardClaimed.Raise(claimedItems);
    return true;
}

// Grants only the day's primary reward. Saving the claim closes the whole day, so its other
// rewards can no longer be taken through TryClaimAllDailyRewards.
bool DailyRewardManager::TryClaimDailyReward(TRXItemConfig& claimedTrxItem) {
    claimedTrxItem = TRXItemConfig();
    if (DailyRewardData::ClaimedToday() || CurrentStreak() <= 0 || !_dailyRewardConfig) return false;
    const Models::DailyRewardDay* day = _dailyRewardConfig->GetDailyReward(CurrentStreak());
    if (!day || !day->HasRewards()) return false;
    const TRXItemConfig* primary = day->GetPrimaryReward();
    ItemManager* items = ItemManager::Instance();
    if (!primary || !primary->IsValid() || !items) return false;
    if (!items->TryClaimSingleItem(primary, claimedTrxItem)) return false;
    SaveDayClaimed();
    OnClaimItemConfig.Raise(claimedTrxItem);
    OnDailyRewardClaimed.Raise(std::vector<TRXItemConfig>{claimedTrxItem});
    return true;
}

bool DailyRewardManager::TryRecoverStreak() {
    if (!DailyRewardData::RecoveryAvailable() || !_dailyRewardConfig ||
        !_dailyRewardConfig->enableRecoveryWithAds)
        return false;
    // Cleared before the streak moves, so one missed day can be recovered only once.
    // IncrementStreak also advances the milestones and may open a new cycle.
    DailyRewardData::SetRecoveryAvailable(false);
    IncrementStreak();
    OnRecoveryStatusChanged.Raise(false);
    OnStreakChanged.Raise(CurrentStreak());
    return true;
}

// Unlike the config's method of the same name, this compares milestone progress, not the streak,
// and leaves out claimed milestones.
std::vector<MilestoneReward> DailyRewardManager::GetAvailableMilestones() const {
    std::vector<MilestoneReward> available;
    if (!_milestoneRewardConfig) return available;
    const int progress = MilestoneProgress();
    for (const MilestoneReward& m : _milestoneRewardConfig->milestoneRewards)
        if (progress >= m.dayThreshold && !DailyRewardData::IsMilestoneClaimed(m.dayThreshold))
            available.push_back(m);
    return available;
}

// The shared gate of both milestone claims: reached, unclaimed, configured and holding a valid
// item. The pointer leads into the current settings, so do not keep it across SetConfig.
const MilestoneReward* DailyRewardManager::ClaimableMilestone(int milestoneDay) const {
    if (MilestoneProgress() < milestoneDay || DailyRewardData::IsMilestoneClaimed(milestoneDay))
        return nullptr;
    if (!_milestoneRewardConfig) return nullptr;
    const MilestoneReward* milestone = _milestoneRewardConfig->GetMilestoneReward(milestoneDay);
    return milestone && milestone->HasRewards() ? milestone : nullptr;
}

// Swaps a non-consumable item that is not available for its first available backup. An item
// without a registry entry counts as non-consumable. Consumables, and items with no valid backup,
// go through unchanged.
TRXItemConfig DailyRewardManager::WithBackupRule(const TRXItemConfig& item) const {
    const Models::ItemRegistryEntry* entry = item.GetRegistryEntry();
    const bool consumable = entry && entry->isConsumable;
    if (!consumable && ItemManager::Instance() && !IsItemAvailable(item))
        if (auto backup = item.GetFirstAvailableBackup(); backup && backup->IsValid()) return *backup;
    return item;
}

bool DailyRewardManager::TryClaimAllMilestoneRewards(int milestoneDay,
                                                     std::vector<TRXItemConfig>& claimedRewards) {
    claimedRewards.clear();
    const MilestoneReward* milestone = ClaimableMilestone(milestoneDay);
    if (!milestone) return false;
    for (const TRXItemConfig& reward : milestone->rewards) {
        if (!reward.IsValid()) continue;
        TRXItemConfig granted;
        if (TryClaimSingleItem(WithBackupRule(reward), granted)) claimedRewards.push_back(granted);
    }
    if (claimedRewards.empty()) return false;
    // The record carries what was granted, which can differ from the configured rewards after a
    // backup swap. One granted item is enough to mark the milestone claimed, and it is marked
    // before the event so handlers see it as taken.
    const MilestoneReward record(milestoneDay, claimedRewards);
    DailyRewardData::SetMilestoneClaimed(milestoneDay);
    OnClaimMilestone.Raise(record);
    return true;
}

bool DailyRewardManager::TryClaimMilestone(int milestoneDay, MilestoneReward& claimedMilestone) {
    const MilestoneReward* milestone = ClaimableMilestone(milestoneDay);
    // Looks at the first entry only, so an invalid first item fails here even when a later one is
    // valid. On failure claimedMilestone keeps its old value.
    if (!milestone || !milestone->Reward() || !milestone->Reward()->IsValid()) return false;
    TRXItemConfig granted;
    if (!TryClaimSingleItem(WithBackupRule(*milestone->Reward()), granted)) return false;
    claimedMilestone = MilestoneReward(milestoneDay, granted);
    DailyRewardData::SetMilestoneClaimed(milestoneDay);
    OnClaimMilestone.Raise(claimedMilestone);
    return true;
}

bool DailyRewardManager::TryClaimSingleItem(const TRXItemConfig& trxItem,
                                            TRXItemConfig& actualTrxItemGranted) {
    // The output starts as the requested item and still holds it when there is no ItemManager, so
    // callers must go by the return value.
    actualTrxItemGranted = trxItem;
    ItemManager* items = ItemManager::Instance();
    return items && items->TryClaimSingleItem(&trxItem, actualTrxItemGranted);
}

// Marks the day claimed and raises the item event without going through ItemManager. It does not
// add a login day or raise OnDailyRewardClaimed.
bool DailyRewardManager::TryClaimItemLegacy(const TRXItemConfig& trxItem, TRXItemConfig& actualTrxItem) {
    actualTrxItem = trxItem;
    DailyRewardData::SetClaimedToday(true);
    DailyRewardData::SetLastClaimDate(DateTime::Now());
    OnClaimItemConfig.Raise(trxItem);
    return true;
}

bool DailyRewardManager::TryClaimItemLegacySingle(const TRXItemConfig& trxItem,
                                                  TRXItemConfig& actualTrxItem) {
    actualTrxItem = trxItem;
    return true;
}

bool DailyRewardManager::IsItemAvailable(const TRXItemConfig& trxItem) const {
    ItemManager* items = ItemManager::Instance();
    // Without an ItemManager every item counts as available; WithBackupRule checks for the manager
    // itself before relying on this answer.
    return items ? items->IsItemAvailable(trxItem) : true;
}

ItemDisplayInfo DailyRewardManager::GetItemDisplayInfo(const TRXItemConfig& trxItem) const {
    if (ItemManager* items = ItemManager::Instance()) return items->GetItemDisplayInfo(trxItem);
    return ItemDisplayInfo(trxItem.DisplayName(), trxItem.Description(), std::to_string(trxItem.amount),
                           false);
}

void DailyRewardManager::SetRegistryHandling(bool enabled) {
    if (ItemManager* items = ItemManager::Instance()) items->SetRegistryHandling(enabled);
}

void DailyRewardManager::TriggerRewardClaimEvent(const TRXItemConfig* claimedTrxItem) {
    if (claimedTrxItem) OnClaimItemConfig.Raise(*claimedTrxItem);
}

// Changes the stored values silently; unlike ResetDailyRewardData, it raises no event.
void DailyRewardManager::ResetStreak() {
    DailyRewardData::SetCurrentStreak(1);
    DailyRewardData::SetRecoveryAvailable(false);
}

void DailyRewardManager::ResetDailyRewardData() {
    DailyRewardData::ResetAllData();
    OnStreakChanged.Raise(0);
    OnDailyRewardAvailabilityChanged.Raise(false);
}

// Moves the stored date back a day instead of moving the clock, then runs the normal check. With a
// midnight reset and a last date of today, the date becomes yesterday, CalculateDaysSince gives 1
// and the streak grows by one.
void DailyRewardManager::CheatAdvanceDay() {
    const DateTime last = DailyRewardData::LastClaimDate();
    const DateTime from = last == DateTime::MinValue() ? DateTime::Now() : last;
    DailyRewardData::SetLastClaimDate(from - TimeSpan::FromDays(1));
    DailyRewardData::SetClaimedToday(false);
    CheckDailyRewardStatus();
}

bool DailyRewardManager::IsRecoveryAvailable() const {
    return DailyRewardData::RecoveryAvailable();
}

int DailyRewardManager::CurrentStreak() const {
    return DailyRewardData::CurrentStreak();
}

int DailyRewardManager::MilestoneProgress() const {
    return DailyRewardData::MilestoneProgress();
}

void DailyRewardManager::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, DailyRewardManager);
    // The instance and the events are static and outlive any one manager, so this reset empties
    // them. Listeners must subscribe again afterwards, and a new static event needs its own line
    // here.
    engine::StaticState::AddReset("DailyRewardManager", [] {
        s_instance = {};
        OnClaimItemConfig.Clear();
        OnClaimMilestone.Clear();
        OnRecoveryStatusChanged.Clear();
        OnStreakChanged.Clear();
        OnDailyRewardAvailabilityChanged.Clear();
        OnWeeklyCycleCompleted.Clear();
        OnDailyRewardClaimed.Clear();
    });
}

} // namespace RerozEvavLiveOps::DailyReward::Managers
