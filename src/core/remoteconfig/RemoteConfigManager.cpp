/*
 * Supplies app settings, mainly about ads, from Firebase Remote Config. Init hands the built-in
 * defaults to FirebaseManager; after that the named getters go through four typed readers, which
 * ask the manager again on each call, so no fetched value is kept here.
 */
#include "core/remoteconfig/RemoteConfigManager.h"

#include "engine/system/AppInfo.h"

using RerozevavFoundation::Firebase::FirebaseManager;

const RemoteConfigManager::DefaultValues& RemoteConfigManager::Defaults() {
    // Built once on the first call; being static, the map outlives the function and can be
    // returned by reference.
    static const DefaultValues defaults = [] {
        DefaultValues values;
        // The braces state the width, since a bare literal 10 would be an int.
        values.emplace(INTERSTITIAL_ADS_INTERVAL, std::int64_t{10});
        values.emplace(INTERSTITIAL_INTERVAL_SECONDS, std::int64_t{15});
        values.emplace(INTERSTITIAL_FROM_STARTUP_SECONDS, std::int64_t{30});
        values.emplace(SECONDS_SLEEP_SHOW_ADS, std::int64_t{10});
        values.emplace(SHOW_COOLDOWN_ADS, false);
        values.emplace(NOT_SHOW_COOLDOWN_ADS_FOR_VERSION, "0.0.5");
        values.emplace(LATEST_VERSION, "0.1.2");
        values.emplace(TIME_DELAY_ADS_IN_GAME, 2.0);
        values.emplace(NNATIVE_ADS_ENABLED, false);
        values.emplace(MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN, std::int32_t{0});
        values.emplace(DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME, std::int32_t{0});
        return values;
    }();
    return defaults;
}

void RemoteConfigManager::Init() {
    FirebaseManager::Instance().InitializeFirebaseRemoteConfig(Defaults());
}

bool RemoteConfigManager::IsRemoteConfigReady() {
    // The typed readers do not check this, so a caller that needs fetched values has to ask here
    // first.
    return FirebaseManager::Instance().IsRemoteConfigFetched();
}

bool RemoteConfigManager::GetBoolValue(const std::string& key) {
    return FirebaseManager::Instance().GetRCBoolValue(key);
}

std::string RemoteConfigManager::GetStringValue(const std::string& key) {
    // A result without a value becomes empty text, so callers cannot tell a missing text from an
    // empty one.
    return FirebaseManager::Instance().GetRCStringValue(key).value_or("");
}

std::int64_t RemoteConfigManager::GetLongValue(const std::string& key) {
    return FirebaseManager::Instance().GetRCLongValue(key);
}

double RemoteConfigManager::GetDoubleValue(const std::string& key) {
    return FirebaseManager::Instance().GetRCDoubleValue(key);
}

std::int64_t RemoteConfigManager::GetInterstitialIntervalSeconds() {
    return GetLongValue(INTERSTITIAL_INTERVAL_SECONDS);
}

std::int64_t RemoteConfigManager::GetInterstitialFromStartupSeconds() {
    return GetLongValue(INTERSTITIAL_FROM_STARTUP_SECONDS);
}

std::int64_t RemoteConfigManager::GetSecondsSleepShowAds() {
    return GetLongValue(SECONDS_SLEEP_SHOW_ADS);
}

std::int64_t RemoteConfigManager::GetDelayShowInterSecondTimeOpenGame() {
    return GetLongValue(DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME);
}

std::int64_t RemoteConfigManager::GetMinimumLevelShowInterFirstOpen() {
    return GetLongValue(MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN);
}

bool RemoteConfigManager::IsNativeAdsEnabled() {
    return GetBoolValue(NNATIVE_ADS_ENABLED);
}

std::string RemoteConfigManager::LatestVersion() {
    return GetStringValue(LATEST_VERSION);
}

bool RemoteConfigManager::ShouldShowInterstitialInGame() {
    // The version check comes first and overrides the flag: if the setting holds "0.0.5", app
    // version 0.0.5 gets false even when SHOW_COOLDOWN_ADS is true. The texts must be equal, so
    // this blocks one exact version, not older or newer ones.
    if (GetStringValue(NOT_SHOW_COOLDOWN_ADS_FOR_VERSION) == engine::AppInfo::Version()) return false;
    return GetBoolValue(SHOW_COOLDOWN_ADS);
}
