/*
 * Gives each saved win-streak value a getter and a setter over its own preferences key, and works
 * out milestone progress from the current streak and the claimed list. A setter touches just its
 * own key: raising the current streak doesn't raise the highest one, which is up to the caller.
 * Milestones are known here by their index in the level list passed in, so that list must keep its
 * order for a saved claim to stay with its milestone.
 */
#include "liveops/winstreak/WinStreakData.h"

#include "engine/prefs/Prefs.h"
#include "liveops/LiveOpsPrefs.h"

#include <algorithm>

namespace RerozEvavLiveOps::WinStreak::Models {

using engine::Prefs;

namespace {
// Shared by the setters of counts and levels. The getters don't repeat the check, so a negative
// number written to a key by other means is returned as it stands.
void SetCount(const char* key, int value) {
    Prefs::SetInt(key, std::max(0, value));
}
} // namespace

int WinStreakData::CurrentStreak() {
    // A missing key reads as 0, the same as a stored streak of 0.
    return Prefs::GetInt(PREF_WINSTREAK_CURRENT_STREAK, 0);
}
void WinStreakData::SetCurrentStreak(int value) {
    SetCount(PREF_WINSTREAK_CURRENT_STREAK, value);
}
int WinStreakData::HighestStreak() {
    return Prefs::GetInt(PREF_WINSTREAK_HIGHEST_STREAK, 0);
}
void WinStreakData::SetHighestStreak(int value) {
    SetCount(PREF_WINSTREAK_HIGHEST_STREAK, value);
}
int WinStreakData::LastLevelCompleted() {
    return Prefs::GetInt(PREF_WINSTREAK_LAST_LEVEL_COMPLETED, 0);
}
void WinStreakData::SetLastLevelCompleted(int value) {
    SetCount(PREF_WINSTREAK_LAST_LEVEL_COMPLETED, value);
}
std::string WinStreakData::ClaimedMilestones() {
    return Prefs::GetString(PREF_WINSTREAK_CLAIMED_MILESTONES, "");
}
void WinStreakData::SetClaimedMilestones(const std::string& value) {
    Prefs::SetString(PREF_WINSTREAK_CLAIMED_MILESTONES, value);
}
int WinStreakData::FirstAppearanceLevel() {
    return Prefs::GetInt(PREF_WINSTREAK_FIRST_APPEARANCE_LEVEL, 0);
}
void WinStreakData::SetFirstAppearanceLevel(int value) {
    SetCount(PREF_WINSTREAK_FIRST_APPEARANCE_LEVEL, value);
}
bool WinStreakData::HasAppeared() {
    return GetBool(PREF_WINSTREAK_HAS_APPEARED);
}
void WinStreakData::SetHasAppeared(bool value) {
    SetBool(PREF_WINSTREAK_HAS_APPEARED, value);
}
engine::DateTime WinStreakData::LastUpdateTime() {
    return GetDateTime(PREF_WINSTREAK_LAST_UPDATE_TIME, engine::DateTime::MinValue());
}
void WinStreakData::SetLastUpdateTime(const engine::DateTime& value) {
    SetDateTime(PREF_WINSTREAK_LAST_UPDATE_TIME, value);
}
int WinStreakData::TotalLevelsCompleted() {
    return Prefs::GetInt(PREF_WINSTREAK_TOTAL_LEVELS_COMPLETED, 0);
}
void WinStreakData::SetTotalLevelsCompleted(int value) {
    SetCount(PREF_WINSTREAK_TOTAL_LEVELS_COMPLETED, value);
}
int WinStreakData::TimesReset() {
    return Prefs::GetInt(PREF_WINSTREAK_TIMES_RESET, 0);
}
void WinStreakData::SetTimesReset(int value) {
    SetCount(PREF_WINSTREAK_TIMES_RESET, value);
}
bool WinStreakData::IsCurrentLevelCompleted() {
    return GetBool(PREF_WINSTREAK_CURRENT_LEVEL_COMPLETED);
}
void WinStreakData::SetIsCurrentLevelCompleted(bool value) {
    SetBool(PREF_WINSTREAK_CURRENT_LEVEL_COMPLETED, value);
}

bool WinStreakData::GetBool(const std::string& key) {
    return LiveOpsPrefs::GetBool(key);
}

void WinStreakData::SetBool(const std::string& key, bool value) {
    LiveOpsPrefs::SetBool(key, value);
}

engine::DateTime WinStreakData::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    return LiveOpsPrefs::GetDateTime(key, defaultValue);
}

void WinStreakData::SetDateTime(const std::string& key, const engine::DateTime& value) {
    LiveOpsPrefs::SetDateTime(key, value);
}

// Takes the place in the level list, not the level: with levels 3, 5 and 7, the milestone at 5 is
// index 1.
bool WinStreakData::IsMilestoneClaimed(int milestoneIndex) {
    return LiveOpsPrefs::ListHolds(ClaimedMilestones(), milestoneIndex);
}

void WinStreakData::SetMilestoneClaimed(int milestoneIndex) {
    // Leaves early so that claiming twice neither rewrites the saved list nor adds the index
    // again.
    if (IsMilestoneClaimed(milestoneIndex)) return;
    SetClaimedMilestones(LiveOpsPrefs::ListWith(ClaimedMilestones(), milestoneIndex));
}

// Needs ascending levels, because it scans from the end and returns the first one reached. With 3,
// 5, 7 and 10, a streak of 6 returns index 1; a streak of 2 returns -1, as an empty list does.
int WinStreakData::GetCurrentMilestoneIndex(const std::vector<int>& milestoneLevels) {
    // The index is signed so that it can pass below 0 and end the loop; for an empty list it
    // starts at -1 and the body is skipped.
    for (int i = static_cast<int>(milestoneLevels.size()) - 1; i >= 0; --i)
        if (CurrentStreak() >= milestoneLevels[static_cast<size_t>(i)]) return i;
    return -1;
}

// Needs ascending levels too. With 3, 5, 7 and 10, a streak of 6 returns index 2; -1 means that no
// level is left above the streak or the list is empty.
int WinStreakData::GetNextMilestoneIndex(const std::vector<int>& milestoneLevels) {
    for (size_t i = 0; i < milestoneLevels.size(); ++i)
        if (CurrentStreak() < milestoneLevels[i]) return static_cast<int>(i);
    return -1;
}

// Tests each level on its own and returns indices in ascending order. With levels 3, 5, 7 and 10,
// a streak of 7 and index 0 claimed, the result is 1 and 2.
std::vector<int> WinStreakData::GetUnclaimedMilestones(const std::vector<int>& milestoneLevels) {
    std::vector<int> unclaimed;
    for (size_t i = 0; i < milestoneLevels.size(); ++i)
        if (CurrentStreak() >= milestoneLevels[i] && !IsMilestoneClaimed(static_cast<int>(i)))
            unclaimed.push_back(static_cast<int>(i));
    return unclaimed;
}

void WinStreakData::ResetAllData() {
    SetCurrentStreak(0);
    SetHighestStreak(0);
    SetLastLevelCompleted(0);
    SetClaimedMilestones("");
    SetFirstAppearanceLevel(0);
    SetHasAppeared(false);
    SetLastUpdateTime(engine::DateTime::MinValue());
    SetTotalLevelsCompleted(0);
    // The reset counter is cleared as well, so a full wipe isn't counted as a reset.
    SetTimesReset(0);
}

// The other methods here don't call Save themselves, so call this after a group of writes that
// must be flushed, ResetAllData included.
void WinStreakData::SaveData() {
    engine::Prefs::Save();
}

} // namespace RerozEvavLiveOps::WinStreak::Models
