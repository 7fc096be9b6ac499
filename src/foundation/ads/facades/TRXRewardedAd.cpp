#include "foundation/ads/facades/TRXRewardedAd.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobRewardedAd.h"
#include "foundation/ads/adapters/max/MaxRewardedAd.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/GuardManager.h"

#include <utility>

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;

engine::Ref<TRXRewardedAd> TRXRewardedAd::s_instance;

void TRXRewardedAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXRewardedAd)
        .Base<BaseFullscreenAdComponent>()
        .Method("Init", &TRXRewardedAd::Init);
}

void TRXRewardedAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXRewardedAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) {
        engine::Log::Error("TRXRewardedAd: no RerozevavAppSettings asset; no rewarded networks");
        return {};
    }
    return settings->Rewarded().PlatformConfig();
}

std::shared_ptr<IRewardedAdAdapter> TRXRewardedAd::CreateAdapter(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::Max:
        return std::make_shared<MaxRewardedAd>();
    case AdPlatform::Admob:
        return std::make_shared<AdmobRewardedAd>();
    default:
        return nullptr;
    }
}

void TRXRewardedAd::Init() {
    if (_isInitialized || !Guardian::GuardManager::Instance().IsEligibleForAds()) return;
    AddAdapters(&TRXRewardedAd::CreateAdapter);
    _isInitialized = true;
}

void TRXRewardedAd::SubscribeShowEvents(IRewardedAdAdapter& adapter) {
    adapter.OnAdShowFailed().Add(this, &TRXRewardedAd::HandleAdShowFailed);
    adapter.OnAdShowed().Add(this, &TRXRewardedAd::HandleAdShowed);
    adapter.OnAdClosed().Add(this, &TRXRewardedAd::HandleAdClosed);
    adapter.OnAdRewardSuccess().Add(this, &TRXRewardedAd::HandleAdRewardSuccess);
    adapter.OnAdClicked().Add(this, &TRXRewardedAd::HandleAdClicked);
}

void TRXRewardedAd::OnAdapterLoaded(IRewardedAdAdapter&) {
    OnAdReady.Raise();
}

void TRXRewardedAd::Show(const std::string& placement, std::function<void()> onAdShowFailed,
                         std::function<void(bool)> onAdClosed) {
    if (RefuseWhileShowing(placement, onAdShowFailed)) return;
    _onAdShowFailed = std::move(onAdShowFailed);
    _onAdClosed = std::move(onAdClosed);
    // A reward earned before this show (a notice after an earlier close) must not pay this one.
    _isRewardSuccess = false;
    if (std::shared_ptr<IRewardedAdAdapter> adapter = ChooseWaitingForFirst(placement)) {
        _showingAdapter = adapter.get();
        _isShowing = true;
        adapter->Show(placement);
        return;
    }
    ReportShowFailed();
}

void TRXRewardedAd::ReportShowFailed() {
    // One outcome per show: a failure is never followed by a close report.
    _onAdClosed = nullptr;
    RunOnce(_onAdShowFailed);
}

void TRXRewardedAd::HandleAdShowed(IRewardedAdAdapter* adapter, std::string placement) {
    BuiltinAnalytics::LogRewardedShowSuccess(adapter->AdPlatform(), placement);
}

void TRXRewardedAd::HandleAdClicked(IRewardedAdAdapter*) {
    BuiltinAnalytics::LogRewardedClick();
}

void TRXRewardedAd::HandleAdRewardSuccess(IRewardedAdAdapter* adapter) {
    // Only the ad on screen can earn the reward.
    if (_isShowing && _showingAdapter == adapter) _isRewardSuccess = true;
}

void TRXRewardedAd::HandleAdShowFailed(IRewardedAdAdapter* raw) {
    const std::shared_ptr<IRewardedAdAdapter> adapter = Find(raw);
    _isShowing = false;
    _showingAdapter = nullptr;
    _lastShowTimestamp = NowUnixSeconds();
    ReportShowFailed();
    Reload(adapter);
}

void TRXRewardedAd::HandleAdClosed(IRewardedAdAdapter* raw) {
    StartSequence(ReportCloseNextFrame(Find(raw)));
}

engine::Sequence TRXRewardedAd::ReportCloseNextFrame(std::weak_ptr<IRewardedAdAdapter> weak) {
    co_await engine::Wait::NextFrame();
    _isShowing = false;
    _showingAdapter = nullptr;
    _lastShowTimestamp = NowUnixSeconds();
    const bool rewarded = std::exchange(_isRewardSuccess, false);
    _onAdShowFailed = nullptr;
    RunOnce(_onAdClosed, rewarded);
    Reload(weak.lock());
}

} // namespace RerozevavFoundation::Ads
