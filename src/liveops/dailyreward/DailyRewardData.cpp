/*
 * Maps each daily reward value to one preferences key, passing integers and text straight to the
 * store and flags, dates and the milestone list through LiveOpsPrefs. Nothing is kept in memory,
 * so a getter sees what the last setter wrote. The setters do not check ranges or keep the values
 * consistent with each other; callers such as the popup write related values together.
 */
#include "liveops/dailyreward/DailyRewardData.h"

#include "engine/prefs/Prefs.h"
#include "liveops/LiveOpsPrefs.h"

namespace RerozEvavLiveOps::Models {

using engine::Prefs;

int DailyRewardData::CurrentStreak() {
    return Prefs::GetInt(PREF_DAILY_REWARD_CURRENT_STREAK, 0);
}
void DailyRewardData::SetCurrentStreak(int value) {
    Prefs::SetInt(PREF_DAILY_REWARD_CURRENT_STREAK, value);
}
engine::DateTime DailyRewardData::LastClaimDate() {
    // A key that was never written reads as the minimum date, so its calendar day cannot equal
    // today.
    return GetDateTime(PREF_DAILY_REWARD_LAST_CLAIM_DATE, engine::DateTime::MinValue());
}
void DailyRewardData::SetLastClaimDate(const engine::DateTime& value) {
    SetDateTime(PREF_DAILY_REWARD_LAST_CLAIM_DATE, value);
}
int DailyRewardData::TotalLoginDays() {
    return Prefs::GetInt(PREF_DAILY_REWARD_TOTAL_LOGIN_DAYS, 0);
}
void DailyRewardData::SetTotalLoginDays(int value) {
    Prefs::SetInt(PREF_DAILY_REWARD_TOTAL_LOGIN_DAYS, value);
}
bool DailyRewardData::ClaimedToday() {
    // The flag carries no date and does not expire by itself, which is why the popup also compares
    // LastClaimDate with today.
    return GetBool(PREF_DAILY_REWARD_CLAIMED_TODAY);
}
void DailyRewardData::SetClaimedToday(bool value) {
    SetBool(PREF_DAILY_REWARD_CLAIMED_TODAY, value);
}
bool DailyRewardData::RecoveryAvailable() {
    return GetBool(PREF_DAILY_REWARD_RECOVERY_AVAILABLE);
}
void DailyRewardData::SetRecoveryAvailable(bool value) {
    SetBool(PREF_DAILY_REWARD_RECOVERY_AVAILABLE, value);
}
int DailyRewardData::MilestoneProgress() {
    return Prefs::GetInt(PREF_DAILY_REWARD_MILESTONE_PROGRESS, 0);
}
void DailyRewardData::SetMilestoneProgress(int value) {
    Prefs::SetInt(PREF_DAILY_REWARD_MILESTONE_PROGRESS, value);
}
std::string DailyRewardData::ClaimedMilestones() {
    return Prefs::GetString(PREF_DAILY_REWARD_CLAIMED_MILESTONES, "");
}
void DailyRewardData::SetClaimedMilestones(const std::string& value) {
    Prefs::SetString(PREF_DAILY_REWARD_CLAIMED_MILESTONES, value);
}

bool DailyRewardData::GetBool(const std::string& key) {
    return LiveOpsPrefs::GetBool(key);
}
void DailyRewardData::SetBool(const std::string& key, bool value) {
    LiveOpsPrefs::SetBool(key, value);
}
engine::DateTime DailyRewardData::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    return LiveOpsPrefs::GetDateTime(key, defaultValue);
}
void DailyRewardData::SetDateTime(const std::string& key, const engine::DateTime& value) {
    LiveOpsPrefs::SetDateTime(key, value);
}

bool DailyRewardData::IsMilestoneClaimed(int milestoneDay) {
    // Whole numbers are compared, so a stored "14" does not make milestone 1 or 4 count as
    // claimed.
    return LiveOpsPrefs::ListHolds(ClaimedMilestones(), milestoneDay);
}

void DailyRewardData::SetMilestoneClaimed(int milestoneDay) {
    // A repeated claim ends here without a write. With "7" stored, claiming 14 saves "7,14", and
    // claiming 14 again changes nothing.
    if (IsMilestoneClaimed(milestoneDay)) return;
    SetClaimedMilestones(LiveOpsPrefs::ListWith(ClaimedMilestones(), milestoneDay));
}

// Writes the starting values instead of deleting the keys. A value added to this class needs its
// own line here, or it would survive a reset.
void DailyRewardData::ResetAllData() {
    SetCurrentStreak(0);
    SetLastClaimDate(engine::DateTime::MinValue());
    SetTotalLoginDays(0);
    SetClaimedToday(false);
    SetRecoveryAvailable(false);
    SetMilestoneProgress(0);
    SetClaimedMilestones("");
}

} // namespace RerozEvavLiveOps::Models
