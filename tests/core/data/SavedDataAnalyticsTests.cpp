/*
 * Checks which user properties the saved-data setters send to analytics as a side effect of a
 * write. The tests write through SystemData or GameData and compare Journal(), which lists what
 * arrived in order.
 */
#include "core/analytics/AnalyticsWorld.h"

#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {

class SavedDataAnalytics : public AnalyticsWorld {};

TEST_F(SavedDataAnalytics, TheLevelIsSentWithOneDecimal) {
    SystemData::SetLevel(12);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"property level_max=12.0"}));
    EXPECT_EQ(SystemData::Level(), 12);
}

TEST_F(SavedDataAnalytics, MoneyIsSentOnEveryWriteEvenWithoutAChange) {
    // Zero is what an unset total reads as, yet the property is sent; resource listeners, by
    // contrast, stay quiet on such a write.
    SystemData::SetMoney(0);
    SystemData::SetMoney(250);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"property total_money=0", "property total_money=250"}));
}

TEST_F(SavedDataAnalytics, EachPlayStartSendsTheTotal) {
    GameData::SetTotalPlayTime(GameData::TotalPlayTime() + 1);
    GameData::SetTotalPlayTime(GameData::TotalPlayTime() + 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"property total_playing=1", "property total_playing=2"}));
}

TEST_F(SavedDataAnalytics, ABetterStarResultSendsTheNewTotalAndAWorseOneNothing) {
    Prefs::SetInt("StarLevelSpecial4", 3);
    Prefs::SetInt("TotalStarModeSpecial", 5);
    GameData::SetStarLevelSpecial(4, 2);
    EXPECT_TRUE(Journal().empty());

    Prefs::SetInt("StarLevelSpecial4", 1);
    GameData::SetStarLevelSpecial(4, 2);
    // The best for level 4 rises from 1 to 2, so the total grows by the difference: 5 + (2 - 1) =
    // 6.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"property total_stars=6"}));
}

} // namespace
