#include "foundation/ads/facades/TRXInterstitialAd.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobInterstitialAd.h"
#include "foundation/ads/adapters/max/MaxInterstitialAd.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/GuardManager.h"

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;

engine::Ref<TRXInterstitialAd> TRXInterstitialAd::s_instance;

void TRXInterstitialAd::Register(engine::Registry& registry) {
    registry.Component<TRXInterstitialAd>("TRXInterstitialAd")
        .Base<BaseFullscreenAdComponent>()
        .Method("Init", &TRXInterstitialAd::Init);
}

void TRXInterstitialAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXInterstitialAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) {
        engine::Log::Error("TRXInterstitialAd: no RerozevavAppSettings asset; no interstitial networks");
        return {};
    }
    return settings->Interstitial().PlatformConfig();
}

std::shared_ptr<IInterstitialAdAdapter> TRXInterstitialAd::CreateAdapter(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::Max:
        return std::make_shared<MaxInterstitialAd>();
    case AdPlatform::Admob:
        return std::make_shared<AdmobInterstitialAd>();
    default:
        return nullptr;
    }
}

void TRXInterstitialAd::Init() {
    if (_isInitialized || !Guardian::GuardManager::Instance().IsEligibleForAds()) return;
    for (const Config::MediationPriority& entry : MediationPriorities())
        if (auto adapter = CreateAdapter(entry.adPlatform)) AddAdapter(adapter, entry);
    _isInitialized = true;
}

void TRXInterstitialAd::SubscribeShowEvents(IInterstitialAdAdapter& adapter) {
    adapter.OnAdShowFailed().Add(this, &TRXInterstitialAd::HandleAdShowFailed);
    adapter.OnAdShowed().Add(this, &TRXInterstitialAd::HandleAdShowed);
    adapter.OnAdClosed().Add(this, &TRXInterstitialAd::HandleAdClosed);
    adapter.OnAdClicked().Add(this, &TRXInterstitialAd::HandleAdClicked);
}

bool TRXInterstitialAd::IsAdLoaded() const {
    return Guardian::GuardManager::Instance().IsEligibleForAds() && AnyAdapterLoaded();
}

void TRXInterstitialAd::Show(const std::string& placement, std::function<void(bool)> onAdShowFinished) {
    _onAdShowFinished = std::move(onAdShowFinished);
    if (std::shared_ptr<IInterstitialAdAdapter> adapter = ChooseWaitingForFirst(placement)) {
        _isShowing = true;
        adapter->Show(placement);
        return;
    }
    Finish(false);
}

void TRXInterstitialAd::Finish(bool success) {
    RunOnce(_onAdShowFinished, success);
}

void TRXInterstitialAd::HandleAdShowed(IInterstitialAdAdapter* adapter, std::string placement) {
    BuiltinAnalytics::LogInterShowSuccess(adapter->AdPlatform(), placement);
}

void TRXInterstitialAd::HandleAdClicked(IInterstitialAdAdapter*) {
    BuiltinAnalytics::LogInterClick();
}

void TRXInterstitialAd::HandleAdShowFailed(IInterstitialAdAdapter* raw) {
    const std::shared_ptr<IInterstitialAdAdapter> adapter = Find(raw);
    _isShowing = false;
    _lastShowTimestamp = NowUnixSeconds();
    Finish(false);
    if (!adapter) return;
    adapter->Destroy();
    adapter->LoadAd();
}

void TRXInterstitialAd::HandleAdClosed(IInterstitialAdAdapter* raw) {
    const std::shared_ptr<IInterstitialAdAdapter> adapter = Find(raw);
    _isShowing = false;
    _lastShowTimestamp = NowUnixSeconds();
    Finish(true);
    if (!adapter) return;
    adapter->Destroy();
    adapter->LoadAd();
}

} // namespace RerozevavFoundation::Ads
