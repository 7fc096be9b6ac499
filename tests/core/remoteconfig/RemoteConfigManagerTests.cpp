/*
 * Checks which value the remote-config getters give before a fetch completes, after it succeeds
 * and after it fails, and how the in-game interstitial decision combines a flag with an excluded
 * app version. Most tests write the server's JSON into the data folder first, then run the
 * start-up and step a few frames, because fetched values arrive only in later frames. The Firebase
 * manager, the analytics service and the app version are process-wide state, so the test that
 * loops over several starts resets them for each round.
 */
#include "core/remoteconfig/RemoteConfigManager.h"

#include "foundation/FoundationServicesFixture.h"

#include <string>

namespace {

class RemoteConfigManagerTest : public FoundationServicesFixture {
protected:
    // The start-up order without the component: initialise, then hand over the game's defaults.
    static void HandOverDefaults() {
        FirebaseManager::Instance().Initialize(false);
        RemoteConfigManager::Init();
    }
    void StartUp() {
        HandOverDefaults();
        // Values are not ready straight after the hand-over; these frames let the fetch finish,
        // whether it succeeds or fails.
        SettledFrames(3);
    }
    void WriteServerConfig(const std::string& text) {
        WriteDataFile(sdk::AnalyticsService::RemoteConfigFileName, text);
    }
};

TEST_F(RemoteConfigManagerTest, DefaultsAnswerBeforeTheRemoteValuesArrive) {
    WriteServerConfig(R"({"seconds_sleep_show_ads": 40, "minimum_level_show_inter_first_open": 5})");
    // No frame is stepped after this, so the 40 and 5 written above cannot have arrived and the
    // getters must still answer 10 and 0.
    HandOverDefaults();
    ASSERT_FALSE(RemoteConfigManager::IsRemoteConfigReady());
    EXPECT_EQ(RemoteConfigManager::GetMinimumLevelShowInterFirstOpen(), 0);
    EXPECT_EQ(RemoteConfigManager::GetSecondsSleepShowAds(), 10);
    EXPECT_EQ(RemoteConfigManager::GetInterstitialIntervalSeconds(), 15);
    EXPECT_EQ(RemoteConfigManager::GetInterstitialFromStartupSeconds(), 30);
    EXPECT_EQ(RemoteConfigManager::GetDelayShowInterSecondTimeOpenGame(), 0);
    EXPECT_FALSE(RemoteConfigManager::IsNativeAdsEnabled());
    EXPECT_EQ(RemoteConfigManager::LatestVersion(), "0.1.2");
    // This key's default is 10 while GetInterstitialIntervalSeconds gave 15 above, so the two are
    // not interchangeable.
    EXPECT_EQ(RemoteConfigManager::GetLongValue(RemoteConfigManager::INTERSTITIAL_ADS_INTERVAL), 10);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDoubleValue(RemoteConfigManager::TIME_DELAY_ADS_IN_GAME), 2.0);
    EXPECT_EQ(RemoteConfigManager::GetStringValue(RemoteConfigManager::NOT_SHOW_COOLDOWN_ADS_FOR_VERSION),
              "0.0.5");
    EXPECT_FALSE(RemoteConfigManager::GetBoolValue(RemoteConfigManager::SHOW_COOLDOWN_ADS));
}

TEST_F(RemoteConfigManagerTest, DefaultsKeepTheirTypes) {
    using Kind = sdk::ConfigValue::Kind;
    const auto& defaults = RemoteConfigManager::Defaults();
    // Pins the size of the table: adding or removing a default has to change this number too.
    EXPECT_EQ(defaults.size(), 11u);
    EXPECT_EQ(defaults.at("interstitial_ads_interval").GetKind(), Kind::Integer);
    EXPECT_EQ(defaults.at("show_cooldown_ads").GetKind(), Kind::Bool);
    EXPECT_EQ(defaults.at("not_show_cooldown_ads_for_version").GetKind(), Kind::Text);
    // The default is the whole value 2.0, yet it must be held as Number and not as Integer.
    EXPECT_EQ(defaults.at("time_delay_ads_in_game").GetKind(), Kind::Number);
    EXPECT_EQ(defaults.at("native_ads_enabled").GetKind(), Kind::Bool);
    EXPECT_EQ(defaults.at("delay_show_inter_from_second_time_open_game").GetKind(), Kind::Integer);
}

TEST_F(RemoteConfigManagerTest, FetchedValuesWinAndMissingKeysKeepTheirDefaults) {
    // The flag arrives as the text "true" and must still read as a bool. No key here changes the
    // start-up delay, so that getter keeps its default of 30.
    WriteServerConfig(R"({"seconds_sleep_show_ads": 40, "native_ads_enabled": "true",
                          "latest_version": "1.4.0", "delay_show_inter_from_second_time_open_game": 60})");
    StartUp();
    ASSERT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
    EXPECT_EQ(RemoteConfigManager::GetSecondsSleepShowAds(), 40);
    EXPECT_TRUE(RemoteConfigManager::IsNativeAdsEnabled());
    EXPECT_EQ(RemoteConfigManager::LatestVersion(), "1.4.0");
    EXPECT_EQ(RemoteConfigManager::GetDelayShowInterSecondTimeOpenGame(), 60);
    EXPECT_EQ(RemoteConfigManager::GetInterstitialFromStartupSeconds(), 30);
}

TEST_F(RemoteConfigManagerTest, FailedFetchLeavesTheDefaults) {
    sdk::AnalyticsScenario scenario;
    scenario.fetchSucceeds = false;
    // Must come before StartUp, which starts the fetch that reads this scenario.
    sdk::AnalyticsService::Get().Configure(dataDir, scenario);
    WriteServerConfig(R"({"seconds_sleep_show_ads": 40})");
    StartUp();
    EXPECT_FALSE(RemoteConfigManager::IsRemoteConfigReady());
    EXPECT_EQ(RemoteConfigManager::GetSecondsSleepShowAds(), 10);
}

TEST_F(RemoteConfigManagerTest, InterstitialInGameFollowsTheFlagExceptForTheExcludedVersion) {
    struct Case {
        const char* appVersion;
        const char* showCooldownAds;
        bool expected;
    };
    const Case cases[] = {
        {"0.0.5", "true", false}, // the excluded version never shows, whatever the flag
        {"0.0.5", "false", false},
        {"0.0.6", "true", true},
        {"0.0.6", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appVersion) + " / " + c.showCooldownAds);
        // Each row is a start of its own; the manager is a singleton and would otherwise carry the
        // previous row's state into this one.
        FirebaseManager::ResetForTests();
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        engine::AppInfo::SetVersion(c.appVersion);
        // The flag is inserted without quotes, so the server sends a JSON bool, for example
        // {"show_cooldown_ads": true}.
        WriteServerConfig(std::string(R"({"show_cooldown_ads": )") + c.showCooldownAds + "}");
        StartUp();
        ASSERT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
        EXPECT_EQ(RemoteConfigManager::ShouldShowInterstitialInGame(), c.expected);
    }
}

TEST_F(RemoteConfigManagerTest, ExcludedVersionCanBeChangedRemotely) {
    engine::AppInfo::SetVersion("0.0.5");
    // The default excludes 0.0.5, the running version. Once the server names 0.0.4 instead, 0.0.5
    // is no longer excluded and the flag decides.
    WriteServerConfig(R"({"show_cooldown_ads": true, "not_show_cooldown_ads_for_version": "0.0.4"})");
    StartUp();
    EXPECT_TRUE(RemoteConfigManager::ShouldShowInterstitialInGame());
}

} // namespace
