#include "liveops/winstreak/WinStreakData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace RerozEvavLiveOps::WinStreak::Models {

using engine::Prefs;

namespace {
void SetCount(const char* key, int value) {
    Prefs::SetInt(key, std::max(0, value));
}

// The calendar's range in Unix seconds: 0001-01-01 to 9999-12-31 23:59:59.
constexpr int64_t MinUnixSeconds = -62135596800;
constexpr int64_t MaxUnixSeconds = 253402300799;
} // namespace

int WinStreakData::CurrentStreak() {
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
    return Prefs::GetInt(key, 0) == 1;
}

void WinStreakData::SetBool(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

engine::DateTime WinStreakData::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size()) return defaultValue;
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds) {
        engine::Log::Error("Preference ", key, " holds ", text,
                           " seconds, outside the calendar; read as never");
        return engine::DateTime::MinValue();
    }
    const engine::DateTime local =
        engine::DateTime::FromUnixSeconds(static_cast<double>(seconds), engine::DateTimeKind::Utc)
            .ToLocalTime();
    return local.WithKind(engine::DateTimeKind::Unspecified);
}

void WinStreakData::SetDateTime(const std::string& key, const engine::DateTime& value) {
    if (value == engine::DateTime::MinValue()) {
        Prefs::SetString(key, "");
        return;
    }
    const engine::DateTime instant =
        value.Kind() == engine::DateTimeKind::Utc ? value : value.WithKind(engine::DateTimeKind::Local);
    Prefs::SetString(key, std::to_string(static_cast<int64_t>(std::floor(instant.ToUnixSeconds()))));
}

bool WinStreakData::IsMilestoneClaimed(int milestoneIndex) {
    const std::string text = ClaimedMilestones();
    if (text.empty()) return false;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, value);
        if (ec == std::errc() && end == text.data() + comma && value == milestoneIndex) return true;
        start = comma + 1;
    }
    return false;
}

void WinStreakData::SetMilestoneClaimed(int milestoneIndex) {
    if (IsMilestoneClaimed(milestoneIndex)) return;
    const std::string text = ClaimedMilestones();
    SetClaimedMilestones(text.empty() ? std::to_string(milestoneIndex)
                                      : text + "," + std::to_string(milestoneIndex));
}

int WinStreakData::GetCurrentMilestoneIndex(const std::vector<int>& milestoneLevels) {
    for (int i = static_cast<int>(milestoneLevels.size()) - 1; i >= 0; --i)
        if (CurrentStreak() >= milestoneLevels[static_cast<size_t>(i)]) return i;
    return -1;
}

int WinStreakData::GetNextMilestoneIndex(const std::vector<int>& milestoneLevels) {
    for (size_t i = 0; i < milestoneLevels.size(); ++i)
        if (CurrentStreak() < milestoneLevels[i]) return static_cast<int>(i);
    return -1;
}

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
    SetTimesReset(0);
}

void WinStreakData::SaveData() {
    engine::Prefs::Save();
}

} // namespace RerozEvavLiveOps::WinStreak::Models
