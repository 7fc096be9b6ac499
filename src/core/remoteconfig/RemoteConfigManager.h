#pragma once
// The game's own remote-configuration keys with their defaults, handed to the analytics manager at
// start-up, and typed reads of them. Before the remote values arrive the manager answers from these
// defaults. Main thread.

#include "foundation/analytics/FirebaseManager.h"

#include <cstdint>
#include <string>

class RemoteConfigManager {
public:
    using DefaultValues = RerozevavFoundation::Firebase::FirebaseManager::DefaultValues;

    static constexpr const char* INTERSTITIAL_ADS_INTERVAL = "interstitial_ads_interval";
    static constexpr const char* INTERSTITIAL_INTERVAL_SECONDS = "interstitial_interval_seconds";
    static constexpr const char* INTERSTITIAL_FROM_STARTUP_SECONDS = "interstitial_from_startup_seconds";
    static constexpr const char* SECONDS_SLEEP_SHOW_ADS = "seconds_sleep_show_ads";
    static constexpr const char* SHOW_COOLDOWN_ADS = "show_cooldown_ads";
    static constexpr const char* NOT_SHOW_COOLDOWN_ADS_FOR_VERSION = "not_show_cooldown_ads_for_version";
    static constexpr const char* LATEST_VERSION = "latest_version";
    static constexpr const char* TIME_DELAY_ADS_IN_GAME = "time_delay_ads_in_game";
    static constexpr const char* NNATIVE_ADS_ENABLED = "native_ads_enabled";
    static constexpr const char* MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN = "minimum_level_show_inter_first_open";
    static constexpr const char* DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME =
        "delay_show_inter_from_second_time_open_game";

    // Filled on first use.
    static const DefaultValues& Defaults();

    // Hands the defaults to the analytics manager, which sets them up once it is initialised.
    static void Init();
    static bool IsRemoteConfigReady();

    static bool GetBoolValue(const std::string& key);
    // Empty for a key the manager knows nothing of.
    static std::string GetStringValue(const std::string& key);
    static std::int64_t GetLongValue(const std::string& key);
    static double GetDoubleValue(const std::string& key);

    static std::int64_t GetInterstitialIntervalSeconds();
    static std::int64_t GetInterstitialFromStartupSeconds();
    static std::int64_t GetSecondsSleepShowAds();
    static std::int64_t GetDelayShowInterSecondTimeOpenGame();
    static std::int64_t GetMinimumLevelShowInterFirstOpen();
    static bool IsNativeAdsEnabled();
    static std::string LatestVersion();
    // Never for the version the cool-down is switched off for; otherwise as the remote flag says.
    static bool ShouldShowInterstitialInGame();
};
