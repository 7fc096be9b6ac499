/*
 * Runs an interstitial request from gate to finish. Show first asks the virtual gate, then the
 * facade for a loaded ad; either refusal ends at once, without the pre and post hooks. Otherwise
 * the ad is requested after a timed break, or immediately when no break can run, and the result
 * comes back through OnInterstitialFinished. The last-shown time is static, so one placement's
 * closed ad holds back the others too. `_inAdBreak` marks the only stretch in which disabling the
 * component must produce the finish itself.
 */
#include "foundation/ads/controllers/BaseShowInterstitialController.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/system/DateTime.h"
#include "foundation/ads/base/BaseFullscreenAdComponent.h"
#include "foundation/ads/controllers/TRXAdBreakPanel.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"

#include <cmath>
#include <cstdlib>

namespace RerozevavFoundation::Ads::Impl {

using Analytics::BuiltinAnalytics;
using Data::TRXData;

std::int64_t BaseShowInterstitialController::s_lastShown = 0;

void BaseShowInterstitialController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseShowInterstitialController)
        .Field("_onFinished", &BaseShowInterstitialController::_onFinished)
        .Field("_placement", &BaseShowInterstitialController::_placement)
        .Field("_showAdBreakPanel", &BaseShowInterstitialController::_showAdBreakPanel)
        .Method("Show", &BaseShowInterstitialController::Show);
    // The interval lives for the process; each test world starts a new one.
    engine::StaticState::AddReset("RerozevavFoundation.BaseShowInterstitialController",
                                  [] { s_lastShown = 0; });
}

bool BaseShowInterstitialController::ShouldShowInterstitial() {
    const std::int64_t now = BaseFullscreenAdComponent::NowUnixSeconds();
    // The absolute difference keeps a clock set back from blocking ads for long. With an interval
    // of 30 and a last show at 1000, 1020 is refused and 1030 passes, and so does 900, being 100
    // away. Before the first show the stored 0 lies so far back that an ordinary interval passes.
    if (std::llabs(now - s_lastShown) < TRXData::InterstitialIntervalInSeconds()) return false;
    if (TRXData::IsFirstOpen()) {
        const double sinceFirstOpen = (engine::DateTime::Now() - TRXData::FirstOpenDate()).TotalSeconds();
        if (std::fabs(sinceFirstOpen) < static_cast<double>(TRXData::InterstitialDelayAtFirstOpenInSeconds()))
            return false;
    }
    return true;
}

void BaseShowInterstitialController::Show() {
    // The running break already leads to an ad and to one finish for this placement.
    if (_inAdBreak) return;
    if (_placement.empty()) engine::Log::Error("Interstitial placement is not set for ", Owner().Name());
    if (ShouldShowInterstitial()) {
        const TRXInterstitialAd* facade = TRXInterstitialAd::Instance();
        if (facade && facade->IsAdLoaded()) {
            // Runs only once an ad is known to be loaded; from here the flow ends in
            // OnInterstitialFinished, which calls the matching OnPostAdsShowing.
            OnPreAdsShowing();
            LogWillShowInterstitialAds(true);
            // A placement on an inactive object cannot run the break, so it shows the ad at once.
            if (_showAdBreakPanel && Owner().ActiveInHierarchy()) {
                _adBreak = StartSequence(AdBreakThenShow());
            } else {
                ShowThroughFacade();
            }
            return;
        }
        LogWillShowInterstitialAds(false);
    }
    InvokeOnAdFinished();
    OnCannotShowAd();
}

engine::Sequence BaseShowInterstitialController::AdBreakThenShow() {
    _inAdBreak = true;
    ShowAdBreakPanel();
    // Real time, so slow motion does not stretch the break.
    co_await engine::Wait::RealSeconds(AdBreakPopupShowTime());
    // Cleared before the facade is asked: from here the facade's callback delivers the finish, and
    // a disable during the ad must not add a second one.
    _inAdBreak = false;
    ShowThroughFacade();
    HideAdBreakPanel();
}

void BaseShowInterstitialController::ShowThroughFacade() {
    TRXInterstitialAd* facade = TRXInterstitialAd::Instance();
    if (!facade) {
        OnInterstitialFinished(false);
        return;
    }
    // The callback can arrive after this component is gone, so it holds a Ref and does nothing
    // when that no longer resolves.
    facade->Show(_placement, [self = engine::Ref<BaseShowInterstitialController>(this)](bool success) {
        if (BaseShowInterstitialController* controller = self.Get())
            controller->OnInterstitialFinished(success);
    });
}

void BaseShowInterstitialController::OnDisable() {
    if (!_inAdBreak) return;
    // Cleared before the finish is raised, so a listener that calls Show again is not turned away
    // as if the break were still running.
    _inAdBreak = false;
    StopSequence(_adBreak);
    HideAdBreakPanel();
    OnInterstitialFinished(false);
}

void BaseShowInterstitialController::ShowAdBreakPanel() {
    TRXAdBreakPanel::Show();
}

void BaseShowInterstitialController::HideAdBreakPanel() {
    TRXAdBreakPanel::Hide();
}

void BaseShowInterstitialController::OnInterstitialFinished(bool success) {
    // Only a success restarts the interval; a failed or interrupted show leaves the next request
    // free to try again.
    if (success)
        s_lastShown = BaseFullscreenAdComponent::NowUnixSeconds();
    else
        OnCannotShowAd();
    InvokeOnAdFinished();
    OnPostAdsShowing();
}

void BaseShowInterstitialController::LogWillShowInterstitialAds(bool hasAds) {
    const TRXInterstitialAd* facade = TRXInterstitialAd::Instance();
    const std::string network = facade ? facade->LoadedAdNetwork() : RerozevavConstants::AD_NETWORK_NAME_NONE;
    BuiltinAnalytics::LogWillShowInterstitialAds(hasAds, network, _placement,
                                                 GetWillShowInterstitialAdsExtrasParameters());
}

void BaseShowInterstitialController::InvokeOnAdFinished() {
    _onFinished.Invoke();
}

} // namespace RerozevavFoundation::Ads::Impl
