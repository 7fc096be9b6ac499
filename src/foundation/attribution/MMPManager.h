#pragma once
// The foundation's front to the install-attribution service: starts it with the settings' app token
// unless the user is on a VPN, hands the service's device id to the analytics manager as its user
// id, and tracks events by token and ad revenue by ad network. Created on first use; main thread.

#include "foundation/ads/AdPlatform.h"
#include "foundation/common/LazyInstance.h"

#include <cstdint>
#include <functional>
#include <string>

namespace RerozevavFoundation::MMP {

class MMPManager : public LazyInstance<MMPManager> {
public:
    static constexpr const char* AD_REVENUE_SOURCE_IRONSOURCE = "ironsource_sdk";
    static constexpr const char* AD_REVENUE_SOURCE_MAX = "applovin_max_sdk";
    static constexpr const char* AD_REVENUE_SOURCE_ADMOB = "admob_sdk";
    static constexpr const char* AD_REVENUE_SOURCE_YANDEX = "yandex_sdk";
    static constexpr const char* AD_REVENUE_SOURCE_TOPON = "topon_sdk";
    static constexpr const char* AD_REVENUE_SOURCE_ODEEO = "odeeo_sdk";
    static constexpr const char* AD_REVENUE_CURRENCY_CODE = "USD";
    // How long the first session waits for the platform's tracking-consent answer.
    static constexpr int ConsentWaitSeconds = 90;

    // The instance is made on first use; Instance() is safe from any thread.
    // Drops the instance, so the next use starts afresh. Tests only.
    using LazyInstance::ResetForTests;

    MMPManager(const MMPManager&) = delete;
    MMPManager& operator=(const MMPManager&) = delete;

    // Starts attribution for this run, unless the user is flagged for a VPN or one is active now.
    void Initialize();
    void LogEvent(const std::string& eventName);
    // Tracks the token the settings give `key`; a key without a token is dropped.
    void LogEventByKey(const std::string& key);
    // adFormat is not reported.
    void LogAdRevenue(Ads::AdPlatform adPlatform, const std::string& adSource, const std::string& adUnitName,
                      const std::string& adFormat, double revenue, const std::string& currency,
                      const std::string& placement);
    // The second ad network's paid value: micros of the currency.
    void LogAdmobRevenue(std::int64_t valueMicros, const std::string& currencyCode);
    // The device's advertising id, on the main thread.
    void GetAdvertisingId(std::function<void(const std::string&)> callback);
    static std::string GetAdRevenuePlatform(Ads::AdPlatform adPlatform);

    std::string AppsFlyerDevKey() const;
    std::string AppsFlyerAppId() const;
    void SetDeferredDeepLinkCallback(std::function<void(const std::string&)> callback);
    std::int64_t AttRequestedTimestamp() const { return _attRequestedTimestamp; }
    bool AttRequesting() const { return _attRequesting; }

private:
    MMPManager() = default;
    friend class LazyInstance<MMPManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.MMPManager";

    std::function<void(const std::string&)> _deferredDeepLinkCallback;
    std::int64_t _attRequestedTimestamp = 0;
    bool _attRequesting = false;
};

} // namespace RerozevavFoundation::MMP
