/*
 * Builds the app-open adapters once and leads each show to a single finish path. Init starts a
 * sequence that waits for remote configuration and then creates the adapters the settings and
 * switches allow. Show stores the caller's callback and hands over to a chosen adapter, whose
 * closed or failed event runs the callback, ends the showing state and reloads or destroys that
 * adapter.
 */
#include "foundation/ads/facades/TRXAppOpenAd.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobAppOpenAd.h"
#include "foundation/ads/adapters/max/MaxAppOpenAd.h"
#include "foundation/ads/adapters/yandex/YandexAppOpenAd.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/data/TRXData.h"
#include "foundation/platform/GuardManager.h"

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;
using Data::TRXData;

engine::Ref<TRXAppOpenAd> TRXAppOpenAd::s_instance;

void TRXAppOpenAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXAppOpenAd)
        .Base<BaseFullscreenAdComponent>()
        .Method("Init", &TRXAppOpenAd::Init);
}

void TRXAppOpenAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXAppOpenAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) {
        engine::Log::Error("TRXAppOpenAd: no RerozevavAppSettings asset; no app-open networks");
        return {};
    }
    return settings->AppOpen().PlatformConfig();
}

bool TRXAppOpenAd::ReloadAfterShow() {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    // Without the settings asset the adapter is reloaded after a show.
    return settings ? settings->AOAOnResumeEnabled : true;
}

std::shared_ptr<IAppOpenAdAdapter> TRXAppOpenAd::CreateAdapter(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::Max:
        return std::make_shared<MaxAppOpenAd>();
    case AdPlatform::Admob:
        // A network switched off remotely yields null instead of an adapter.
        return TRXData::AdmobAoaEnabled() ? std::make_shared<AdmobAppOpenAd>() : nullptr;
    case AdPlatform::Yandex:
        return TRXData::YandexAoaEnabled() ? std::make_shared<YandexAppOpenAd>() : nullptr;
    default:
        return nullptr;
    }
}

void TRXAppOpenAd::Init() {
    // An ineligible call changes neither flag, so Init can be called again once ads are allowed.
    if (_isInitialized || _isInitializing || !Guardian::GuardManager::Instance().IsEligibleForAds()) return;
    // Set before the sequence starts, because a second Init during the wait would otherwise build
    // the adapters twice.
    _isInitializing = true;
    StartSequence(BuildAdapters());
}

engine::Sequence TRXAppOpenAd::BuildAdapters() {
    // The network switches are remote values: wait for them, but not for long.
    co_await Firebase::FirebaseManager::WaitForRemoteConfig(RemoteConfigWaitSeconds);
    AddAdapters(&TRXAppOpenAd::CreateAdapter);
    _isInitialized = true;
    _isInitializing = false;
}

void TRXAppOpenAd::SubscribeShowEvents(IAppOpenAdAdapter& adapter) {
    adapter.OnAdShowFailed().Add(this, &TRXAppOpenAd::HandleAdShowFailed);
    adapter.OnAdShowed().Add(this, &TRXAppOpenAd::HandleAdShowed);
    adapter.OnAdClosed().Add(this, &TRXAppOpenAd::HandleAdClosed);
    adapter.OnAdClicked().Add(this, &TRXAppOpenAd::HandleAdClicked);
}

void TRXAppOpenAd::OnAdapterLoadFailed(IAppOpenAdAdapter&) {
    ++_loadFailedCount;
}

bool TRXAppOpenAd::LastLoadFailed() const {
    // The first test keeps an empty adapter list, as before initialization ends, from counting as
    // a failure.
    return _loadFailedCount > 0 && _loadFailedCount >= static_cast<int>(_adAdapters.size());
}

void TRXAppOpenAd::Show(const std::string& placement, std::function<void()> onAdShowFinished) {
    if (RefuseWhileShowing(placement, onAdShowFinished)) return;
    // Stored only after the refusal check, so a refused call does not replace the callback of the
    // show in progress.
    _onAdShowFinished = std::move(onAdShowFinished);
    if (std::shared_ptr<IAppOpenAdAdapter> adapter = Choose(placement)) {
        // Set before the adapter is called: if it failed inside Show, the handler's reset would
        // otherwise be overwritten and the facade would stay showing.
        _isShowing = true;
        adapter->Show(placement);
        return;
    }
    Finish();
}

void TRXAppOpenAd::Finish() {
    RunOnce(_onAdShowFinished);
}

void TRXAppOpenAd::HandleAdShowed(IAppOpenAdAdapter* adapter, std::string placement) {
    BuiltinAnalytics::LogAoaShowSuccess(adapter->AdPlatform(), placement);
}

void TRXAppOpenAd::HandleAdClicked(IAppOpenAdAdapter*) {
    BuiltinAnalytics::LogAoaClick();
}

void TRXAppOpenAd::HandleAdShowFailed(IAppOpenAdAdapter* raw) {
    // The shared pointer keeps the adapter alive through the callback, until it is reloaded or
    // destroyed below.
    const std::shared_ptr<IAppOpenAdAdapter> adapter = Find(raw);
    // The callback first, and the close time stays: the app-open gate spaces only closed ads.
    Finish();
    _isShowing = false;
    ReleaseAfterShow(adapter);
}

void TRXAppOpenAd::HandleAdClosed(IAppOpenAdAdapter* raw) {
    const std::shared_ptr<IAppOpenAdAdapter> adapter = Find(raw);
    // Recorded before the callback runs, so code called from there already sees this close time.
    _lastShowTimestamp = NowUnixSeconds();
    Finish();
    _isShowing = false;
    ReleaseAfterShow(adapter);
}

void TRXAppOpenAd::ReleaseAfterShow(const std::shared_ptr<IAppOpenAdAdapter>& adapter) {
    // Null when the event's sender was not found among the adapters; there is then nothing to
    // reload or destroy.
    if (!adapter) return;
    if (ReloadAfterShow())
        Reload(adapter);
    else
        adapter->Destroy();
}

} // namespace RerozevavFoundation::Ads
