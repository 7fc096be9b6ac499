/*
 * Turns a stack of per-owner appearance requests into one banner on screen. A push or pop rewrites
 * the shared flag and edits the stack, then UpdateBannerAppearance ends in Show or Hide on the
 * current adapter; the silent pop leaves that last step to the caller. Show builds the adapters on
 * demand, so until a first Show by an eligible user there is nothing to hide. Adapter events flow
 * back through the Handle methods, which move to the next network after a failed load, publish the
 * height and log shows and clicks.
 */
#include "foundation/ads/facades/TRXBannerAd.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobBannerAd.h"
#include "foundation/ads/adapters/max/MaxBannerAd.h"
#include "foundation/ads/contracts/ICollapsibleBanner.h"
#include "foundation/ads/contracts/IManualRefreshBanner.h"
#include "foundation/ads/facades/AdPixelSize.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/GuardManager.h"

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;

engine::Ref<TRXBannerAd> TRXBannerAd::s_instance;

void TRXBannerAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXBannerAd)
        .Method("UpdateBannerAppearance", &TRXBannerAd::UpdateBannerAppearance)
        .Method("ClearBannerAppearance", &TRXBannerAd::ClearBannerAppearance)
        .Method("Hide", &TRXBannerAd::Hide);
}

// Until a banner has loaded, readers of the height get 50 units converted to pixels, so a layout
// made early already has room for it.
TRXBannerAd::TRXBannerAd() : _heightInPixels(AdPixelSize::FromUnits(50.0f)) {}

void TRXBannerAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXBannerAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    // Init marks itself done before it reads this list, so a missing asset leaves the facade
    // without adapters for the rest of its life.
    if (!settings) {
        engine::Log::Error("TRXBannerAd: no RerozevavAppSettings asset; no banner networks");
        return {};
    }
    return settings->Banner().PlatformConfig();
}

std::shared_ptr<IBannerAdAdapter> TRXBannerAd::CreateAdapter(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::Max:
        return std::make_shared<MaxBannerAd>();
    case AdPlatform::Admob:
        return std::make_shared<AdmobBannerAd>();
    default:
        return nullptr;
    }
}

void TRXBannerAd::PushBannerAppearance(engine::SceneObject* ownerObject, AdPosition position, bool show,
                                       bool shouldShow, bool showCollapsibleBanner,
                                       const std::string& placement) {
    // The flag belongs to the facade, not to this appearance: the latest push or pop decides it
    // for whichever owner ends on top.
    _shouldShowBanner = shouldShow;
    AdAppearance appearance(ownerObject, position, show, showCollapsibleBanner);
    appearance.placement = placement;
    _adAppearances.Push(std::move(appearance));
    UpdateBannerAppearance();
}

void TRXBannerAd::PopBannerAppearance(engine::SceneObject* ownerObject, bool shouldShow) {
    PopBannerAppearanceSilently(ownerObject, shouldShow);
    UpdateBannerAppearance();
}

// Serves a caller that will change the stack again or update later: the banner keeps its present
// state until UpdateBannerAppearance runs.
void TRXBannerAd::PopBannerAppearanceSilently(engine::SceneObject* ownerObject, bool shouldShow) {
    _shouldShowBanner = shouldShow;
    _adAppearances.Pop(ownerObject);
}

void TRXBannerAd::ClearBannerAppearance() {
    _adAppearances.Clear();
    UpdateBannerAppearance();
}

void TRXBannerAd::UpdateBannerAppearance() {
    const AdAppearance* top = _adAppearances.Top();
    // Both switches must agree. If A pushed show=true and B then pushes show=false, B is on top
    // and the banner hides; when B pops with shouldShow=true, A is on top again and the banner
    // returns at A's position.
    if (top && top->isShown && _shouldShowBanner) {
        // Set before Show, because the show events log this placement and may arrive while the
        // adapter is being shown.
        _currentPlacement = top->placement;
        Show(top->position, top->showCollapsibleBanner);
    } else {
        Hide();
    }
}

void TRXBannerAd::Init() {
    // An ineligible user leaves _isInitialized false, so a later Show tries again; once the
    // adapters are built, this check no longer asks about eligibility.
    if (_isInitialized || !Guardian::GuardManager::Instance().IsEligibleForAds()) return;
    _isInitialized = true;
    for (const Config::MediationPriority& entry : MediationPriorities()) {
        std::shared_ptr<IBannerAdAdapter> adapter = CreateAdapter(entry.adPlatform);
        // A network without a banner adapter is skipped, and the remaining ones keep their
        // configured order.
        if (!adapter) continue;
        adapter->SetPriorityConfig(entry.priorityConfig);
        adapter->OnAdLoadFailed().Add(this, &TRXBannerAd::HandleAdLoadFailed);
        adapter->OnAdLoaded().Add(this, &TRXBannerAd::HandleAdLoaded);
        // An adapter gets either the collapsible pair of handlers or the plain pair, so this
        // facade cannot log one show under both names.
        if (auto* collapsible = dynamic_cast<ICollapsibleBanner*>(adapter.get())) {
            collapsible->OnCollapsibleShowed().Add(this, &TRXBannerAd::HandleCollapsibleShowed);
            collapsible->OnCollapsibleClick().Add(this, &TRXBannerAd::HandleCollapsibleClick);
        } else {
            adapter->OnAdShowed().Add(this, &TRXBannerAd::HandleAdShowed);
            adapter->OnAdClick().Add(this, &TRXBannerAd::HandleAdClick);
        }
        // Nothing loads here: a banner adapter loads when it is first shown.
        _adAdapters.Add(std::move(adapter));
    }
}

void TRXBannerAd::Show(AdPosition position, bool showCollapsibleBanner) {
    Init();
    IBannerAdAdapter* adapter = CurrentAdapter();
    // With no adapter, _isShowing and _lastPosition keep their old values.
    if (!adapter) return;
    if (auto* collapsible = dynamic_cast<ICollapsibleBanner*>(adapter))
        collapsible->Show(position, showCollapsibleBanner);
    else
        adapter->Show(position);
    _isShowing = true;
    // Kept for HandleAdLoadFailed, which shows the next network's banner at the same place.
    _lastPosition = position;
}

void TRXBannerAd::Hide() {
    _isShowing = false;
    if (IBannerAdAdapter* adapter = CurrentAdapter()) adapter->Hide();
}

void TRXBannerAd::SetHeightInPixels(float value) {
    // An unchanged height raises nothing, which spares listeners a needless layout. The new value
    // is stored before the event, so a listener that reads HeightInPixels sees it.
    if (!AdPixelSize::Differs(_heightInPixels, value)) return;
    _heightInPixels = value;
    OnHeightInPixelsChanged.Raise();
}

void TRXBannerAd::HandleAdLoadFailed(IBannerAdAdapter* adapter) {
    // The collapsible choice stays with the failed adapter: the next one gets a plain show.
    if (_adAdapters.ShouldFailOver(adapter, _isShowing)) _adAdapters.FailOver().Show(_lastPosition);
}

void TRXBannerAd::HandleAdLoaded(IBannerAdAdapter* adapter) {
    // Only the banner on screen decides the height that others place themselves by.
    if (adapter != CurrentAdapter()) return;
    // The height follows the current banner down as well as up, so a lower banner from the next
    // network gives space back.
    SetHeightInPixels(adapter->HeightInPixels());
}

void TRXBannerAd::HandleAdShowed(IBannerAdAdapter* adapter) {
    BuiltinAnalytics::LogBannerShowSuccess(adapter->AdPlatform(), adapter->LoadedNetworkName(),
                                           _currentPlacement);
}

void TRXBannerAd::HandleAdClick(IBannerAdAdapter*) {
    BuiltinAnalytics::LogBannerClick();
}

void TRXBannerAd::HandleCollapsibleShowed(IBannerAdAdapter* adapter) {
    BuiltinAnalytics::LogCollapsibleBannerShowSuccess(adapter->AdPlatform(), _currentPlacement);
}

void TRXBannerAd::HandleCollapsibleClick(IBannerAdAdapter*) {
    BuiltinAnalytics::LogCollapBannerClick();
}

void TRXBannerAd::OnAppPause(bool paused) {
    // Goes through all adapters, not just the current one; those without manual refresh have
    // nothing to pause and are passed over.
    for (const auto& adapter : _adAdapters.All()) {
        auto* refreshing = dynamic_cast<IManualRefreshBanner*>(adapter.get());
        if (!refreshing) continue;
        if (paused)
            refreshing->PauseAutoRefresh();
        else
            refreshing->ResumeAutoRefresh();
    }
}

} // namespace RerozevavFoundation::Ads
