/*
 * Turns the daily-reward manager's events into Firebase events and user properties. The
 * constructor subscribes five handlers; each fills in what its event does not carry from the saved
 * data or the config, then calls a Track method, which sends through one shared helper. Claims and
 * completed cycles also advance counters kept in Prefs and mirrored as user properties. Manager
 * events are not heard until Instance has been called once. Ad views and used recoveries have no
 * subscription, so they are reported only when other code calls their Track methods.
 */
#include "liveops/dailyreward/analytics/DailyRewardAnalytics.h"

#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "foundation/analytics/FirebaseManager.h"
#include "liveops/dailyreward/DailyRewardData.h"
#include "liveops/dailyreward/managers/DailyRewardManager.h"

namespace RerozEvavLiveOps::DailyReward::Analytics {

using engine::DateTime;
using engine::Prefs;
using Managers::DailyRewardManager;
using Models::DailyRewardData;
using RerozevavFoundation::Firebase::FirebaseManager;
using Parameters = std::vector<sdk::AnalyticsParameter>;

std::unique_ptr<DailyRewardAnalytics> DailyRewardAnalytics::_instance;

namespace {
// Used for both an event parameter and a user property, so the two share one spelling of each
// value.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void Send(const char* eventName, Parameters parameters) {
    FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
}

// User properties are sent as text, so the number is converted here; text values such as BoolText
// go to FirebaseManager directly.
void Property(const char* name, int value) {
    FirebaseManager::Instance().SetFirebaseProperty(name, std::to_string(value));
}
} // namespace

// The local static registers the reset hook once, however often the object is rebuilt. The
// returned reference dies with a reset, so call this each time instead of storing the result.
DailyRewardAnalytics& DailyRewardAnalytics::Instance() {
    // A reset drops the object; the next request makes and subscribes it again.
    static const bool resetRegistered =
        (engine::StaticState::AddReset("DailyRewardAnalytics", [] { _instance.reset(); }), true);
    (void)resetRegistered;
    if (!_instance) _instance.reset(new DailyRewardAnalytics());
    return *_instance;
}

// The order of this list is a contract with the destructor, which removes subscriptions by index.
// The lambdas capture this, so they must not outlive the object.
DailyRewardAnalytics::DailyRewardAnalytics() {
    _subscriptions = {
        DailyRewardManager::OnClaimItemConfig.Add(
            [this](const Models::TRXItemConfig& item) { OnRewardClaimed(item); }),
        DailyRewardManager::OnClaimMilestone.Add(
            [this](const Configs::MilestoneReward& milestone) { OnMilestoneClaimed(milestone); }),
        DailyRewardManager::OnStreakChanged.Add([this](int streak) { OnStreakChanged(streak); }),
        DailyRewardManager::OnRecoveryStatusChanged.Add(
            [this](bool available) { OnRecoveryStatusChanged(available); }),
        DailyRewardManager::OnWeeklyCycleCompleted.Add(
            [this](int completed, int next) { OnWeeklyCycleCompleted(completed, next); }),
    };
}

// Index 0 must still be the item claim and index 4 the cycle completion. A subscription inserted
// in the middle of the constructor's list shifts the later ones, and this list has to change with
// it. Without the removal, an event raised after a reset would call into a destroyed object.
DailyRewardAnalytics::~DailyRewardAnalytics() {
    DailyRewardManager::OnClaimItemConfig.Remove(_subscriptions[0]);
    DailyRewardManager::OnClaimMilestone.Remove(_subscriptions[1]);
    DailyRewardManager::OnStreakChanged.Remove(_subscriptions[2]);
    DailyRewardManager::OnRecoveryStatusChanged.Remove(_subscriptions[3]);
    DailyRewardManager::OnWeeklyCycleCompleted.Remove(_subscriptions[4]);
}

// Drops the time of day. An unset date gets no special treatment here and is formatted like any
// other.
std::string DailyRewardAnalytics::LastClaimDateText() {
    return DailyRewardData::LastClaimDate().ToString("yyyy-MM-dd");
}

void DailyRewardAnalytics::TrackRewardClaim(const Models::TRXItemConfig& trxItem, int dayNumber,
                                            int streakLength, bool isFirstClaim) {
    Send(EVENT_DAILY_REWARD_CLAIM, {{PARAM_DAY_NUMBER, dayNumber},
                                    {PARAM_ITEM_ID, trxItem.ItemId()},
                                    {PARAM_ITEM_AMOUNT, trxItem.amount},
                                    {PARAM_STREAK_LENGTH, streakLength},
                                    {PARAM_IS_FIRST_CLAIM, BoolText(isFirstClaim)},
                                    {PARAM_TOTAL_LOGIN_DAYS, DailyRewardData::TotalLoginDays()},
                                    {PARAM_LAST_CLAIM_DATE, LastClaimDateText()},
                                    {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
    // Adds one to the total claims on each call, so three claim events count as three claims even
    // if they were raised for one day.
    UpdateUserProperties(streakLength, dayNumber);
}

void DailyRewardAnalytics::TrackStreakBroken(int brokenStreakLength, int daysSkipped) {
    Send(EVENT_DAILY_REWARD_STREAK_BROKEN, {{PARAM_STREAK_LENGTH, brokenStreakLength},
                                            {PARAM_DAYS_SKIPPED, daysSkipped},
                                            {PARAM_TOTAL_LOGIN_DAYS, DailyRewardData::TotalLoginDays()},
                                            {PARAM_LAST_CLAIM_DATE, LastClaimDateText()},
                                            {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
}

// The reward type travels under the recovery-type parameter, the same key TrackRecoveryUsed fills,
// so a query on that key has to filter by event name too.
void DailyRewardAnalytics::TrackAdWatched(const std::string& adType, const std::string& rewardType) {
    Send(EVENT_DAILY_REWARD_AD_WATCHED, {{PARAM_AD_TYPE, adType},
                                         {PARAM_RECOVERY_TYPE, rewardType},
                                         {PARAM_STREAK_LENGTH, DailyRewardData::CurrentStreak()},
                                         {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
}

void DailyRewardAnalytics::TrackMilestoneClaim(const Configs::MilestoneReward& milestone) {
    const Models::TRXItemConfig* first = milestone.Reward();
    // The event is sent even when the milestone has no reward: the null pointer then becomes an
    // empty item id and an amount of 0.
    Send(EVENT_DAILY_REWARD_MILESTONE_CLAIM, {{PARAM_MILESTONE_DAY, milestone.dayThreshold},
                                              {PARAM_ITEM_ID, first ? first->ItemId() : std::string()},
                                              {PARAM_ITEM_AMOUNT, first ? first->amount : 0},
                                              {PARAM_TOTAL_LOGIN_DAYS, DailyRewardData::TotalLoginDays()},
                                              {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
}

void DailyRewardAnalytics::TrackRecoveryUsed(const std::string& recoveryType) {
    Send(EVENT_DAILY_REWARD_RECOVERY_USED, {{PARAM_RECOVERY_TYPE, recoveryType},
                                            {PARAM_STREAK_LENGTH, DailyRewardData::CurrentStreak()},
                                            {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
}

void DailyRewardAnalytics::TrackRewardSkip(int dayNumber, int streakLength) {
    Send(EVENT_DAILY_REWARD_SKIP, {{PARAM_DAY_NUMBER, dayNumber},
                                   {PARAM_STREAK_LENGTH, streakLength},
                                   {PARAM_TOTAL_LOGIN_DAYS, DailyRewardData::TotalLoginDays()},
                                   {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
}

void DailyRewardAnalytics::TrackWeeklyCycleCompleted(int completedCycleNumber, int newCycleNumber,
                                                     int cycleDayCount) {
    Send(EVENT_DAILY_REWARD_WEEKLY_CYCLE_COMPLETED,
         {{PARAM_CYCLE_NUMBER, completedCycleNumber},
          {"new_cycle_number", newCycleNumber},
          {PARAM_CYCLE_DAY_COUNT, cycleDayCount},
          {PARAM_STREAK_LENGTH, DailyRewardData::CurrentStreak()},
          {PARAM_TOTAL_LOGIN_DAYS, DailyRewardData::TotalLoginDays()},
          {PARAM_PLAYER_LEVEL, GetPlayerLevel()}});
    // This tally is separate from completedCycleNumber. With nothing stored, the first completion
    // writes 1, whatever cycle number the event carries.
    const int cycles = Prefs::GetInt(PREF_CYCLES_COMPLETED, 0) + 1;
    Prefs::SetInt(PREF_CYCLES_COMPLETED, cycles);
    Property(PROP_CYCLES_COMPLETED, cycles);
}

void DailyRewardAnalytics::UpdateUserProperties(int currentStreak, int lastClaimDay) {
    // The maximum only rises, and it is sent only when beaten: with 7 stored, a streak of 7 sends
    // nothing, while 8 is stored and sent.
    if (Prefs::GetInt(PREF_MAX_STREAK, 0) < currentStreak) {
        Prefs::SetInt(PREF_MAX_STREAK, currentStreak);
        Property(PROP_MAX_STREAK, currentStreak);
    }
    const int claims = Prefs::GetInt(PREF_TOTAL_CLAIMS, 0) + 1;
    Prefs::SetInt(PREF_TOTAL_CLAIMS, claims);
    Property(PROP_TOTAL_CLAIMS, claims);
    Property(PROP_LAST_CLAIM_DAY, lastClaimDay);
    // Reads the saved claim date as it stands at this moment; if none has been saved yet, the
    // property becomes "False".
    FirebaseManager::Instance().SetFirebaseProperty(PROP_IS_ACTIVE_CLAIMER, BoolText(IsActiveClaimer()));
}

bool DailyRewardAnalytics::IsActiveClaimer() {
    const DateTime last = DailyRewardData::LastClaimDate();
    if (last == DateTime::MinValue()) return false;
    // Measures elapsed time, not calendar days: exactly five days still counts and one tick more
    // does not. A saved date in the future gives a negative span and also counts as active.
    return DateTime::Now() - last <= engine::TimeSpan::FromDays(5);
}

// The event carries only the item, so streak and login days are whatever the saved data holds when
// the event is raised. Changing when the manager saves them changes what is reported.
void DailyRewardAnalytics::OnRewardClaimed(const Models::TRXItemConfig& item) {
    const int streak = DailyRewardData::CurrentStreak();
    TrackRewardClaim(item, streak, streak, DailyRewardData::TotalLoginDays() == 0);
}

void DailyRewardAnalytics::OnMilestoneClaimed(const Configs::MilestoneReward& milestone) {
    TrackMilestoneClaim(milestone);
}

void DailyRewardAnalytics::OnStreakChanged(int newStreak) {
    // Only a streak of 1 is taken as a restart; 0 and the growing values 2, 3 and so on send
    // nothing.
    if (newStreak != 1) return;
    const DateTime last = DailyRewardData::LastClaimDate();
    // A streak of 1 with no earlier claim is a first start and not a break. Without this check,
    // the day count would be measured from the minimum date.
    if (last == DateTime::MinValue()) return;
    // Integer division drops the part day: 47 hours give 1 and 48 hours give 2.
    const int days = static_cast<int>((DateTime::Now() - last).Ticks() / engine::TimeSpan::TicksPerDay);
    TrackStreakBroken(DailyRewardData::CurrentStreak(), days);
}

void DailyRewardAnalytics::OnRecoveryStatusChanged(bool isAvailable) {
    // Only the change to available is reported; the change back is ignored.
    if (!isAvailable) return;
    const int streak = DailyRewardData::CurrentStreak();
    TrackRewardSkip(streak, streak);
}

void DailyRewardAnalytics::OnWeeklyCycleCompleted(int completedCycleNumber, int newCycleNumber) {
    // Fallback for when there is no manager or no config loaded, so the event still goes out with
    // a cycle length.
    int cycleDays = 7;
    if (DailyRewardManager* manager = DailyRewardManager::Instance())
        if (const auto& config = manager->Config()) cycleDays = config->cycleDayCount;
    TrackWeeklyCycleCompleted(completedCycleNumber, newCycleNumber, cycleDays);
}

} // namespace RerozEvavLiveOps::DailyReward::Analytics
