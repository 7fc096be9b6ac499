/*
 * Turns game events and user properties into calls on the foundation's FirebaseManager. The typed
 * methods fix the names and parameter order, then pass through LogFirebaseEvent or
 * LogFirebaseProperty, the only two methods here that touch the manager. The names are the keys
 * the service files data under, so a renamed one starts a new series.
 */
#include "core/analytics/GameAnalytics.h"

#include "foundation/analytics/FirebaseManager.h"

#include <charconv>
#include <cmath>

using RerozevavFoundation::Firebase::FirebaseManager;
using Parameter = sdk::AnalyticsParameter;

// Takes the list by value and hands it on by move, so a caller that passes a named vector keeps
// its own unchanged.
void GameAnalytics::LogFirebaseEvent(const std::string& eventName,
                                     std::vector<sdk::AnalyticsParameter> parameters) {
    FirebaseManager::Instance().LogFirebaseEvent(eventName, std::move(parameters));
}

void GameAnalytics::LogFirebaseProperty(const std::string& name, const std::string& value) {
    FirebaseManager::Instance().SetFirebaseProperty(name, value);
}

void GameAnalytics::LogLevelStart(int level, const std::string& skin, bool isSpecialMode) {
    LogFirebaseEvent("level_start", {Parameter("level", level), Parameter("skin", skin),
                                     Parameter("is_special", BoolText(isSpecialMode))});
}

// The time is sent as text while level, star and point go as numbers: 75 leaves as "75". Changing
// its type would mix two kinds of value under one parameter name.
void GameAnalytics::LogLevelEnd(int level, const std::string& method, bool pass, int timeSpent,
                                bool isSpecial, int star, int point) {
    LogFirebaseEvent("level_end",
                     {Parameter("level", level), Parameter("method", method),
                      Parameter("pass", BoolText(pass)), Parameter("time_spent", std::to_string(timeSpent)),
                      Parameter("is_special", BoolText(isSpecial)), Parameter("star", star),
                      Parameter("point", point)});
}

void GameAnalytics::LogLevelFail(int level, const std::string& method) {
    LogFirebaseEvent("level_failed", {Parameter("level", level), Parameter("method", method)});
}

// Truncation drops the fraction but keeps the type double, so 3.7 is sent as 3.0 and -3.7 as -3.0.
void GameAnalytics::LogPlayerDie(int level, float x, float y, const std::string& skin) {
    LogFirebaseEvent("player_die", {Parameter("level", level), Parameter("x_position", std::trunc(double(x))),
                                    Parameter("y_position", std::trunc(double(y))), Parameter("skin", skin)});
}

void GameAnalytics::LogClickButton(const std::string& btnName) {
    LogFirebaseEvent("button_click", {Parameter("name", btnName)});
}

void GameAnalytics::LogPopupAppear(const std::string& popupName) {
    // The event goes first, so "last_scenarios" changes only after the popup's appearance has been
    // handed over.
    LogFirebaseEvent("popup_appear", {Parameter("name", popupName)});
    LogFirebaseLastScenariosProperty(popupName);
}

void GameAnalytics::LogEarnVirtualCurrency(const std::string& from, int value) {
    // Only exactly 0 is dropped; a negative value would still be sent.
    if (value == 0) return;
    LogFirebaseEvent("earn_virtual_currency", {Parameter("from", from), Parameter("value", value)});
}

// Unlike earning, spending has no filter, so a value of 0 is sent as well.
void GameAnalytics::LogSpendVirtualCurrency(const std::string& itemName, int value) {
    LogFirebaseEvent("spend_virtual_currency", {Parameter("item_name", itemName), Parameter("value", value)});
}

void GameAnalytics::LogFirebaseMaxLevelProperty(float level) {
    LogFirebaseProperty("level_max", OneDecimal(level));
}

void GameAnalytics::LogFirebaseTotalMoneyProperty(int total) {
    LogFirebaseProperty("total_money", std::to_string(total));
}

void GameAnalytics::LogFirebaseTotalPlaysProperty(int total) {
    LogFirebaseProperty("total_playing", std::to_string(total));
}

void GameAnalytics::LogFirebaseTotalStarsProperty(int total) {
    LogFirebaseProperty("total_stars", std::to_string(total));
}

void GameAnalytics::LogFirebaseLastScenariosProperty(const std::string& scenarios) {
    LogFirebaseProperty("last_scenarios", scenarios);
}

// Rounds to one decimal: 12.34 gives "12.3" and 12 gives "12.0". The largest float has 39 digits
// before the point, so with sign, point and decimal it needs 42 characters and fits the buffer.
std::string GameAnalytics::OneDecimal(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    // to_chars writes no terminating zero, so the end pointer it returns sets the length of the
    // text.
    return std::string(buffer, result.ptr);
}
