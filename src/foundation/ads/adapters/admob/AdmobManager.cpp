/*
 * Starts the SDK once and passes its answers to the main thread. Adapters subscribe to
 * OnSDKInitialized and then call Init; the completion goes through Dispatch, which marks the
 * manager ready and raises the event. Paid notices arrive by the same dispatcher and end in
 * LogAdImpression.
 */
#include "foundation/ads/adapters/admob/AdmobManager.h"

#include "engine/core/Log.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"

namespace RerozevavFoundation::Ads {

void AdmobManager::BeforeReset() {
    // The SDK first, so no completion meant for the old manager is still running.
    sdk::SecondNetworkSdk::Get().Reset();
}

void AdmobManager::Init() {
    // Several adapters may call this while the first start is running; the second flag makes those
    // calls do nothing.
    if (_isInitialized || _isInitializing) return;
    _isInitializing = true;
    sdk::SecondNetworkSdk::Get().Initialize([this] {
        // On the SDK's thread: the loads waiting for the SDK start on the main thread.
        Dispatch([this] {
            // Both flags change before the event is raised, so a subscriber that asks
            // IsInitialized gets true.
            _isInitialized = true;
            _isInitializing = false;
            OnSDKInitialized.Raise();
        });
    });
}

void AdmobManager::LogAdImpression(const sdk::SecondNetworkAdValue& adValue, const std::string& adFormat,
                                   const std::string& adUnitId, const std::string& placement) {
    const std::string source = AdPlatformName(AdPlatform::Admob);
    // The SDK counts in millionths of a currency unit: 2500 micros are reported as 0.0025.
    Analytics::BuiltinAnalytics::LogAdImpressionEvent(AdPlatform::Admob, source, adUnitId, adFormat,
                                                      static_cast<double>(adValue.valueMicros) / 1'000'000.0,
                                                      adValue.currencyCode, placement);
}

void AdmobManager::Dispatch(std::function<void()> action) {
    if (auto* dispatcher = Common::TRXMainThreadDispatcher::Instance()) {
        dispatcher->Enqueue(std::move(action));
        return;
    }
    engine::Log::Error("AdmobManager: no TRXMainThreadDispatcher; a notice of the second network is lost");
}

} // namespace RerozevavFoundation::Ads
