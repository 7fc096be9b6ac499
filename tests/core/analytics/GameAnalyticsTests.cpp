/*
 * Checks what the GameAnalytics calls send to the analytics service: event names, parameters with
 * their order and values, and user properties. A test makes the calls and then reads back what
 * arrived, through Events() for names and parameters or through Journal(), a list of texts that
 * holds events and properties together in order of arrival. Parameter lists are compared whole, so
 * an extra, lost or reordered parameter fails. The last test starts the manager late to check that
 * earlier calls are held and delivered.
 */
#include "AnalyticsWorld.h"

#include "core/analytics/GameAnalytics.h"

#include <clocale>

using sdk::AnalyticsParameter;
using Parameters = std::vector<AnalyticsParameter>;

namespace {

class GameAnalyticsTest : public AnalyticsWorld {
protected:
    // Returns the parameters of the event sent, checking that exactly one arrived. EXPECT is used
    // because ASSERT needs a function that returns void; the early return then keeps events[0]
    // from being read on an empty list.
    Parameters OnlyEvent(const std::string& name) {
        auto events = Events();
        EXPECT_EQ(events.size(), 1u);
        if (events.empty()) return {};
        EXPECT_EQ(events[0].name, name);
        return events[0].parameters;
    }
};

TEST_F(GameAnalyticsTest, LevelStartSendsLevelSkinAndModeInOrder) {
    GameAnalytics::LogLevelStart(7, "Ninja", false);
    EXPECT_EQ(OnlyEvent("level_start"),
              (Parameters{{"level", 7}, {"skin", "Ninja"}, {"is_special", "False"}}));
}

TEST_F(GameAnalyticsTest, LevelEndSendsBooleansAndTheTimeAsTexts) {
    // The booleans and the time 37 are expected as texts, while level 12, star 2 and point 15 are
    // expected as numbers.
    GameAnalytics::LogLevelEnd(12, "Sword", true, 37, true, 2, 15);
    EXPECT_EQ(OnlyEvent("level_end"), (Parameters{{"level", 12},
                                                  {"method", "Sword"},
                                                  {"pass", "True"},
                                                  {"time_spent", "37"},
                                                  {"is_special", "True"},
                                                  {"star", 2},
                                                  {"point", 15}}));
}

TEST_F(GameAnalyticsTest, LevelFailSendsLevelAndMethod) {
    GameAnalytics::LogLevelFail(3, "Trap");
    EXPECT_EQ(OnlyEvent("level_failed"), (Parameters{{"level", 3}, {"method", "Trap"}}));
}

TEST_F(GameAnalyticsTest, PlayerDieSendsThePositionAsWholeDoubles) {
    GameAnalytics::LogPlayerDie(4, 2.75f, -1.5f, "Basic");
    Parameters p = OnlyEvent("player_die");
    // The fraction is cut towards zero: 2.75 becomes 2.0, where rounding would give 3.0, and -1.5
    // becomes -1.0, where flooring would give -2.0.
    EXPECT_EQ(p, (Parameters{{"level", 4}, {"x_position", 2.0}, {"y_position", -1.0}, {"skin", "Basic"}}));
    // Stops the test on a wrong size, so that p[1] below stays in range.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NE(p[1].Number(), nullptr) << "a double parameter, not an integer";
}

TEST_F(GameAnalyticsTest, ClicksAndCurrencyEvents) {
    GameAnalytics::LogClickButton("Play");
    GameAnalytics::LogEarnVirtualCurrency("popup_win", 90);
    GameAnalytics::LogSpendVirtualCurrency("unlock_random", 250);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "button_click");
    EXPECT_EQ(events[0].parameters, (Parameters{{"name", "Play"}}));
    EXPECT_EQ(events[1].name, "earn_virtual_currency");
    EXPECT_EQ(events[1].parameters, (Parameters{{"from", "popup_win"}, {"value", 90}}));
    EXPECT_EQ(events[2].name, "spend_virtual_currency");
    EXPECT_EQ(events[2].parameters, (Parameters{{"item_name", "unlock_random"}, {"value", 250}}));
}

TEST_F(GameAnalyticsTest, EarningNothingSendsNothing) {
    // An amount of zero is dropped, so a caller may pass an empty reward without checking it
    // first.
    GameAnalytics::LogEarnVirtualCurrency("popup_win", 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameAnalyticsTest, PopupAppearThenSetsTheLastScenario) {
    GameAnalytics::LogPopupAppear("PopupWin");
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"event popup_appear", "property last_scenarios=PopupWin"}));
    EXPECT_EQ(Events()[0].parameters, (Parameters{{"name", "PopupWin"}}));
}

TEST_F(GameAnalyticsTest, UserPropertiesAreTexts) {
    GameAnalytics::LogFirebaseMaxLevelProperty(12);
    GameAnalytics::LogFirebaseTotalMoneyProperty(350);
    GameAnalytics::LogFirebaseTotalPlaysProperty(9);
    GameAnalytics::LogFirebaseTotalStarsProperty(5);
    // The level alone carries a decimal: 12 becomes "12.0", while 350, 9 and 5 stay plain whole
    // numbers.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"property level_max=12.0", "property total_money=350",
                                                   "property total_playing=9", "property total_stars=5"}));
}

TEST_F(GameAnalyticsTest, TheMaxLevelUsesAPointWhateverTheLocale) {
    // With a null pointer, setlocale reports the current locale and changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the text it returned.
    std::string saved = previous ? previous : "C";
    // A comma locale, when the machine has one; the text must not change either way.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(GameAnalytics::OneDecimal(12.0f), "12.0");
    EXPECT_EQ(GameAnalytics::OneDecimal(1.0f), "1.0");
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(GameAnalyticsTest, EventsSentBeforeTheServiceIsReadyArriveInOrder) {
    FirebaseManager::ResetForTests();
    Service().Configure(dataDir, {});
    GameAnalytics::LogLevelStart(1, "Basic", false);
    GameAnalytics::LogPopupAppear("HomeCanvas");
    // Initialize comes after the calls on purpose: the journal must then show all three entries in
    // call order, the property still behind its event.
    FirebaseManager::Instance().Initialize(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"event level_start", "event popup_appear",
                                                   "property last_scenarios=HomeCanvas"}));
}

} // namespace
