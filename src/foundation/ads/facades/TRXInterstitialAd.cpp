/*
 * Runs one interstitial show at a time and reports its outcome to the caller that asked for it.
 * Init hands the adapter factory to the shared base, and Show stores the callback, picks a loaded
 * adapter and starts it. The adapter's closed or failed event then leads to EndShow, which frees
 * the facade, answers the caller and reloads the adapter. _isShowing and the stored callback tie
 * these steps together, so their order matters.
 */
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
    ENGINE_COMPONENT(registry, TRXInterstitialAd)
        .Base<BaseFullscreenAdComponent>()
        .Method("Init", &TRXInterstitialAd::Init);
}

void TRXInterstitialAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXInterstitialAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    // Without the asset the list is empty, so Init succeeds with no adapters and there is none for
    // Show to choose.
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
    // A refusal for eligibility leaves the flag unset, so Init can be called again once the user
    // qualifies.
    if (_isInitialized || !Guardian::GuardManager::Instance().IsEligibleForAds()) return;
    AddAdapters(&TRXInterstitialAd::CreateAdapter);
    _isInitialized = true;
}

void TRXInterstitialAd::SubscribeShowEvents(IInterstitialAdAdapter& adapter) {
    adapter.OnAdShowFailed().Add(this, &TRXInterstitialAd::HandleAdShowFailed);
    adapter.OnAdShowed().Add(this, &TRXInterstitialAd::HandleAdShowed);
    adapter.OnAdClosed().Add(this, &TRXInterstitialAd::HandleAdClosed);
    adapter.OnAdClicked().Add(this, &TRXInterstitialAd::HandleAdClicked);
}

void TRXInterstitialAd::Show(const std::string& placement, std::function<void(bool)> onAdShowFinished) {
    // Must come before the callback is stored: a refused caller would otherwise replace the
    // callback of the ad on screen.
    if (RefuseWhileShowing(placement, onAdShowFinished, false)) return;
    _onAdShowFinished = std::move(onAdShowFinished);
    if (std::shared_ptr<IInterstitialAdAdapter> adapter = ChooseWaitingForFirst(placement)) {
        // Set before the adapter is started, since a show that fails inside the call clears the
        // flag through EndShow; setting it afterwards would leave it true and refuse later shows.
        _isShowing = true;
        adapter->Show(placement);
        return;
    }
    // No adapter was chosen, so the caller hears false here and no show time is recorded.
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

void TRXInterstitialAd::HandleAdShowFailed(IInterstitialAdAdapter* adapter) {
    EndShow(adapter, false);
}

void TRXInterstitialAd::HandleAdClosed(IInterstitialAdAdapter* adapter) {
    EndShow(adapter, true);
}

void TRXInterstitialAd::EndShow(IInterstitialAdAdapter* raw, bool success) {
    // The event carries a raw pointer; the shared one found here keeps the adapter alive while the
    // caller's callback runs.
    const std::shared_ptr<IInterstitialAdAdapter> adapter = Find(raw);
    // Cleared before the callback, so a caller may ask for another show from inside it without
    // being refused.
    _isShowing = false;
    // A failed show stamps the time too, just as a closed one does.
    _lastShowTimestamp = NowUnixSeconds();
    Finish(success);
    Reload(adapter);
}

} // namespace RerozevavFoundation::Ads
