/*
 * Reads and writes app progress and resource totals in the preferences store, and tells listeners
 * when a total changes. Money is one kind of the general resource functions, so its setter reports
 * to analytics and then follows the same store-and-notify path. The listener map is the only state
 * held in memory.
 */
#include "core/data/SystemData.h"

#include "core/analytics/GameAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

std::optional<std::map<ResourceType, ResourceTypeEvent>> SystemData::resourceListeners;

namespace {
const std::string CountOpenInOneDayKey = "CountOpenInOneDay";
const std::string LastOpenDateKey = "LastOpenDate";
const std::string CountAppOpenKey = "CountAppOpen";
const std::string LevelKey = "Level";
const std::string CountTutorialFinishKey = "CountTutorialFinish";
} // namespace

int SystemData::CountOpenInOneDay() {
    return Prefs::GetInt(CountOpenInOneDayKey, 0);
}
void SystemData::SetCountOpenInOneDay(int value) {
    Prefs::SetInt(CountOpenInOneDayKey, value);
}

engine::DateTime SystemData::LastOpenDate() {
    std::string text = Prefs::GetString(LastOpenDateKey, "");
    engine::DateTime value = engine::DateTime::MinValue();
    if (text.empty()) return value;
    if (!engine::DateTime::TryParse(text, value)) {
        engine::Log::Warning("SystemData: saved \"", LastOpenDateKey, "\" holds unreadable text '", text,
                             "'; it reads as the minimum date");
        // Returns a fresh minimum date rather than the variable, so the result does not depend on
        // what a failed parse left in it.
        return engine::DateTime::MinValue();
    }
    return value;
}
void SystemData::SetLastOpenDate(const engine::DateTime& value) {
    Prefs::SetString(LastOpenDateKey, value.ToRoundTripString());
}

int SystemData::CountAppOpen() {
    return Prefs::GetInt(CountAppOpenKey, 0);
}
void SystemData::SetCountAppOpen(int value) {
    Prefs::SetInt(CountAppOpenKey, value);
}

int SystemData::Level() {
    return Prefs::GetInt(LevelKey, 1);
}
void SystemData::SetLevel(int value) {
    GameAnalytics::LogFirebaseMaxLevelProperty(static_cast<float>(value));
    Prefs::SetInt(LevelKey, value);
}

int SystemData::CountTutorialFinish() {
    return Prefs::GetInt(CountTutorialFinishKey, 0);
}
void SystemData::SetCountTutorialFinish(int value) {
    Prefs::SetInt(CountTutorialFinishKey, value);
}

int SystemData::Money() {
    return GetTotalResource(ResourceType::Money, 0);
}
void SystemData::SetMoney(int value) {
    GameAnalytics::LogFirebaseTotalMoneyProperty(value);
    SetTotalResource(ResourceType::Money, value);
}

std::string SystemData::GetResourceKey(ResourceType kind) {
    // A kind without a name still gets a key of its own: value 2 gives "Resource_2".
    return "Resource_" + ResourceTypeName(kind);
}

int SystemData::GetTotalResource(ResourceType kind, int defaultValue) {
    return Prefs::GetInt(GetResourceKey(kind), defaultValue);
}

void SystemData::SetTotalResource(ResourceType kind, int total) {
    std::string key = GetResourceKey(kind);
    // Read before the write, so the comparison below sees the old total. A missing entry counts as
    // 0, so storing 0 for the first time raises nothing.
    int stored = Prefs::GetInt(key, 0);
    // Must come before the raise, because the event carries no value and listeners read the total
    // back from the store.
    Prefs::SetInt(key, total);
    if (total == stored || !resourceListeners) return;
    // Looking the kind up with find avoids adding an empty event for a kind that has no listeners.
    auto it = resourceListeners->find(kind);
    if (it != resourceListeners->end()) it->second.Raise();
}

bool SystemData::GetFlag(const std::string& key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SystemData::SetFlag(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

void SystemData::Register() {
    // Dropping the whole map removes its listeners too; the next RegisterResourceListener creates
    // it anew.
    engine::StaticState::AddReset("SystemData", [] { resourceListeners.reset(); });
}
