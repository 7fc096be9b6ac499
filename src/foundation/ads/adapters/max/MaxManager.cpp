#include "foundation/ads/adapters/max/MaxManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "sdk/mediation/MediationSdk.h"

namespace RerozevavFoundation::Ads {

std::atomic<MaxManager*> MaxManager::s_instance{nullptr};
std::mutex MaxManager::s_lock;

MaxManager& MaxManager::Instance() {
    MaxManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(s_lock);
    instance = s_instance.load(std::memory_order_relaxed);
    if (!instance) {
        static const bool registered =
            (engine::StaticState::AddReset("RerozevavFoundation.MaxManager", &MaxManager::ResetForTests),
             true);
        (void)registered;
        instance = new MaxManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return *instance;
}

void MaxManager::ResetForTests() {
    std::lock_guard lock(s_lock);
    delete s_instance.exchange(nullptr);
}

MaxManager::~MaxManager() {
    if (_sdkNoticeToken != 0) sdk::MediationSdk::Get().OnSdkInitialized.Remove(_sdkNoticeToken);
}

void MaxManager::Init() {
    if (_isInitialized || _isInitializing) return;
    _isInitializing = true;
    sdk::MediationSdk& sdk = sdk::MediationSdk::Get();
    if (_sdkNoticeToken == 0) _sdkNoticeToken = sdk.OnSdkInitialized.Add([this] { HandleSdkInitialized(); });
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) engine::Log::Error("MaxManager: no RerozevavAppSettings asset; the SDK key is missing");
    sdk.SetSdkKey(settings ? settings->Max().SdkKey() : std::string());
    sdk.Initialize();
}

void MaxManager::HandleSdkInitialized() {
    _isInitialized = true;
    _isInitializing = false;
    OnSDKInitialized.Raise();
}

void MaxManager::LogAdImpressionEvent(const sdk::MediationAdInfo& adInfo) {
    Analytics::BuiltinAnalytics::LogAdImpressionEvent(
        AdPlatform::Max, adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat, adInfo.revenue,
        RerozevavConstants::CURRENCY_USD, adInfo.placement);
}

} // namespace RerozevavFoundation::Ads
