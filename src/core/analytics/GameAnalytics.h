#pragma once
// The game's analytics vocabulary: one call per event or user property, each handing its
// parameters, in a fixed order, to the foundation's FirebaseManager (which queues them until the
// service is ready). Booleans go as the texts "True" and "False". Main thread only.

#include "sdk/analytics/AnalyticsParameter.h"

#include <string>
#include <vector>

class GameAnalytics {
public:
    static void LogFirebaseEvent(const std::string& eventName,
                                 std::vector<sdk::AnalyticsParameter> parameters);
    static void LogFirebaseProperty(const std::string& name, const std::string& value);

    static void LogLevelStart(int level, const std::string& skin, bool isSpecialMode);
    static void LogLevelEnd(int level, const std::string& method, bool pass, int timeSpent, bool isSpecial,
                            int star, int point);
    static void LogLevelFail(int level, const std::string& method);
    // The position is sent as whole numbers (truncated towards zero).
    static void LogPlayerDie(int level, float x, float y, const std::string& skin);
    static void LogClickButton(const std::string& btnName);
    // Also sets "last_scenarios" to the same name.
    static void LogPopupAppear(const std::string& popupName);
    // Nothing is sent for a value of 0.
    static void LogEarnVirtualCurrency(const std::string& from, int value);
    static void LogSpendVirtualCurrency(const std::string& itemName, int value);

    // The level with one decimal, whatever the locale: "12.0".
    static void LogFirebaseMaxLevelProperty(float level);
    static void LogFirebaseTotalMoneyProperty(int total);
    static void LogFirebaseTotalPlaysProperty(int total);
    static void LogFirebaseTotalStarsProperty(int total);
    static void LogFirebaseLastScenariosProperty(const std::string& scenarios);

    // "True" or "False".
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    // One decimal with a point, independent of the locale.
    static std::string OneDecimal(float value);
};
