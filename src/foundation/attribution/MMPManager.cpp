/*
 * Gates the attribution service behind the settings asset and the VPN checks, then passes events,
 * revenue and id requests straight on to it. Initialize is the only place that configures the
 * service, and it copies in the deep-link callback, so that callback has to be set first. The
 * tracking methods do not check whether Initialize started the service or stopped early. Settings
 * are looked up again on each call that needs them, and the manager keeps no copy.
 */
#include "foundation/attribution/MMPManager.h"

#include "engine/core/Log.h"
#include "engine/system/AppInfo.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/data/TRXData.h"
#include "foundation/platform/PlatformUtil.h"
#include "sdk/attribution/AttributionService.h"

namespace RerozevavFoundation::MMP {

using Config::DoduzuvarEruRiveruraDivevu;
using Data::TRXData;
using Firebase::FirebaseManager;

namespace {
sdk::AttributionService& Service() {
    return sdk::AttributionService::Get();
}
} // namespace

// The settings come first because both the VPN flagging and the app token depend on them; without
// them nothing is flagged or started.
void MMPManager::Initialize() {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) {
        engine::Log::Error("MMPManager: no RerozevavAppSettings asset; attribution is off for this run");
        return;
    }
    // A user first seen on a VPN at the first open stays flagged for good.
    if (settings->IsGuardianEnabled() && TRXData::IsFirstOpen() && !TRXData::IsVPNFlagged() &&
        PlatformUtil::IsVpnActive()) {
        TRXData::SetIsVPNFlagged(true);
        Analytics::BuiltinAnalytics::FlagVpnUser();
    }
    // The saved flag and the live state each suffice. A user flagged at first open is still
    // stopped on a later run with the VPN off, while an unflagged user is stopped only in runs
    // where a VPN is active at this point.
    if (TRXData::IsVPNFlagged() || PlatformUtil::IsVpnActive()) {
        engine::Log::Info("MMPManager: VPN user; attribution is off for this run");
        return;
    }

    sdk::AttributionConfig config;
    config.appToken = settings->Adjust().PlatformConfig().appToken;
    config.environment = sdk::AttributionEnvironment::Production;
    config.logLevel = sdk::AttributionLogLevel::Error;
    config.sendInBackground = true;
    config.deferredDeepLinkOpening = true;
    // Read once here: a callback set after this point changes only the member, not the started
    // configuration.
    if (_deferredDeepLinkCallback) config.deferredDeepLinkCallback = _deferredDeepLinkCallback;
    config.consentWaitSeconds = ConsentWaitSeconds;
    Service().Start(config);

    // The id arrives through a callback. An empty one is skipped so that it cannot replace a user
    // id already set.
    Service().GetDeviceId([](const std::string& deviceId) {
        if (!deviceId.empty()) FirebaseManager::Instance().SetFirebaseUserId(deviceId);
    });
}

// Here the name is itself the service's event token and is sent unchanged; LogEventByKey is the
// variant that looks a token up.
void MMPManager::LogEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    Service().TrackEvent(sdk::AttributionEvent(eventName));
}

void MMPManager::LogEventByKey(const std::string& key) {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) {
        engine::Log::Error("MMPManager: no RerozevavAppSettings asset; attribution event \"", key,
                           "\" dropped");
        return;
    }
    const auto& tokens = settings->Adjust().PlatformConfig().eventTokens;
    const auto it = tokens.find(key);
    // A key listed with an empty token counts as having none. Both cases are dropped silently,
    // unlike missing settings, which log an error.
    if (it == tokens.end() || it->second.empty()) return;
    Service().TrackEvent(sdk::AttributionEvent(it->second));
}

void MMPManager::LogAdRevenue(Ads::AdPlatform adPlatform, const std::string& adSource,
                              const std::string& adUnitName, const std::string& adFormat, double revenue,
                              const std::string& currency, const std::string& placement) {
    (void)adFormat;
    sdk::AttributionAdRevenue adRevenue(GetAdRevenuePlatform(adPlatform));
    adRevenue.SetRevenue(revenue, currency);
    // One call stands for one impression, so revenue summed over several must not be passed as a
    // single call.
    adRevenue.impressionsCount = 1;
    adRevenue.network = adSource;
    adRevenue.unit = adUnitName;
    adRevenue.placement = placement;
    Service().TrackAdRevenue(adRevenue);
}

void MMPManager::LogAdmobRevenue(std::int64_t valueMicros, const std::string& currencyCode) {
    sdk::AttributionAdRevenue adRevenue(AD_REVENUE_SOURCE_ADMOB);
    // The cast comes before the division to keep the fraction: 1500 micros become 0.0015, where
    // integer division would give 0.
    adRevenue.SetRevenue(static_cast<double>(valueMicros) / 1000000.0, currencyCode);
    Service().TrackAdRevenue(adRevenue);
}

void MMPManager::GetAdvertisingId(std::function<void(const std::string&)> callback) {
    Service().GetAdvertisingId(std::move(callback));
}

std::string MMPManager::GetAdRevenuePlatform(Ads::AdPlatform adPlatform) {
    switch (adPlatform) {
    case Ads::AdPlatform::IronSource:
        return AD_REVENUE_SOURCE_IRONSOURCE;
    case Ads::AdPlatform::Max:
        return AD_REVENUE_SOURCE_MAX;
    case Ads::AdPlatform::Admob:
        return AD_REVENUE_SOURCE_ADMOB;
    case Ads::AdPlatform::Yandex:
        return AD_REVENUE_SOURCE_YANDEX;
    case Ads::AdPlatform::TopOn:
        return AD_REVENUE_SOURCE_TOPON;
    case Ads::AdPlatform::Odeeo:
        return AD_REVENUE_SOURCE_ODEEO;
    default:
        return "";
    }
}

// Without settings the result is an empty string, so callers must be ready for one.
std::string MMPManager::AppsFlyerDevKey() const {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->AppsFlyerDevKey : std::string();
}

std::string MMPManager::AppsFlyerAppId() const {
    return engine::AppInfo::PackageId();
}

// Replaces any earlier callback; passing an empty function clears it, and Initialize then leaves
// the configuration's own default.
void MMPManager::SetDeferredDeepLinkCallback(std::function<void(const std::string&)> callback) {
    _deferredDeepLinkCallback = std::move(callback);
}

} // namespace RerozevavFoundation::MMP
