/*
 * Runs one banner view at a time. Show decides whether a new collapsible request is due and
 * whether the view must be reloaded, Load builds the view and spends that request, and the view's
 * notices come back through the dispatcher to the Handle methods. An impression or a failed load
 * schedules a refresh, a coroutine that ends in another Show with a forced reload. The flag
 * _keepRefreshingBanner and the generation number together decide whether a waiting refresh may
 * still act.
 */
#include "foundation/ads/adapters/admob/AdmobBannerAd.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/Screen.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/ads/base/BaseFullscreenAdComponent.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/data/TRXData.h"
#include "foundation/platform/PlatformUtil.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace RerozevavFoundation::Ads {

namespace {

constexpr const char* BannerPlacement = "default_banner";

std::int64_t Now() {
    return BaseFullscreenAdComponent::NowUnixSeconds();
}

// A random (version 4) identifier for a collapsible request.
std::string NewRequestId() {
    static std::mt19937_64 generator{std::random_device{}()};
    // Clears the four version bits and sets them to 4, so the third group starts with 4; the next
    // line sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t high = (generator() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t low = (generator() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the terminating null make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace

AdmobBannerAd::~AdmobBannerAd() {
    // Handlers are dropped before the view is destroyed, so nothing the view reports while going
    // can queue work for this adapter.
    _notices.Clear();
    if (_bannerView) _bannerView->Destroy();
}

std::string AdmobBannerAd::UnitId() {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobBanner, &Config::AdmobPlatformConfig::banner);
}

void AdmobBannerAd::Load(AdPosition position) {
    // The new load replaces whatever a pending refresh was meant to do.
    _keepRefreshingBanner = false;
    if (_bannerView) {
        // A load replaces the view; its notices still on their way no longer count.
        _notices.Clear();
        _bannerView->Destroy();
    }
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    sdk::SecondNetworkAdSize size = sdk::SecondNetworkAdSize::Banner();
    if (settings && settings->AdaptiveBannerEnabled) {
        // Pixels become density-independent units: 1080 pixels at scale 2.75 give 392.7, cut to
        // 392.
        const float fullWidth = static_cast<float>(engine::Screen::Width()) / PlatformUtil::GetDeviceScale();
        size = sdk::SecondNetworkAdSize::AnchoredAdaptive(static_cast<int>(fullWidth));
    }
    // Every position other than Bottom puts the view at the top.
    _bannerView = sdk::SecondNetworkBannerView::Create(UnitId(), size,
                                                       position == AdPosition::Bottom
                                                           ? sdk::SecondNetworkAdPosition::Bottom
                                                           : sdk::SecondNetworkAdPosition::Top);
    _heightInPixels = _bannerView->GetHeightInPixels();
    ListenTo(_bannerView);

    // The very first load is never a collapsible request.
    sdk::SecondNetworkAdRequest request;
    // The two ids differ only while a collapsible request is waiting. Copying the current id to
    // the last one spends it, so later loads are plain until Show makes a new id. An id made
    // before the first load stays waiting.
    if (_loadCount > 0 && !_currentCollapsibleUUID.empty() &&
        _currentCollapsibleUUID != _lastCollapsibleUUID) {
        _lastCollapsibleUUID = _currentCollapsibleUUID;
        request.extras["collapsible"] = position == AdPosition::Bottom ? "bottom" : "top";
    }
    _bannerView->LoadAd(request);
    // Set as soon as the request is sent, so it means that a view exists, not that an ad has
    // arrived. It keeps the next Show from loading again.
    _isLoaded = true;
    _currentPosition = position;
    ++_loadCount;
}

void AdmobBannerAd::ListenTo(const std::shared_ptr<sdk::SecondNetworkBannerView>& view) {
    // The handlers hold the adapter weakly, so a queued notice neither keeps it alive nor runs on
    // a destroyed one.
    std::weak_ptr<AdmobBannerAd> weak = weak_from_this();
    auto onAdapter = [weak](void (AdmobBannerAd::*handler)()) {
        return [weak, handler](auto&&...) {
            if (auto self = weak.lock()) ((*self).*handler)();
        };
    };
    _notices.Listen(view->OnLoaded, AdmobManager::Dispatch, onAdapter(&AdmobBannerAd::HandleLoaded));
    _notices.Listen(view->OnLoadFailed, AdmobManager::Dispatch, onAdapter(&AdmobBannerAd::HandleLoadFailed));
    _notices.Listen(view->OnImpressionRecorded, AdmobManager::Dispatch,
                    onAdapter(&AdmobBannerAd::HandleImpression));
    _notices.Listen(view->OnClicked, AdmobManager::Dispatch, onAdapter(&AdmobBannerAd::HandleClicked));
    // Captures the unit id instead of the adapter and still runs after a clear, so revenue already
    // earned is reported even when the view has been replaced.
    _notices.Listen(
        view->OnPaid, AdmobManager::Dispatch,
        [unitId = view->UnitId()](sdk::SecondNetworkAdValue value) {
            AdmobManager::Instance().LogAdImpression(value, RerozevavConstants::AD_FORMAT_BANNER, unitId,
                                                     BannerPlacement);
        },
        engine::Subscriptions::AfterClear::Run);
}

void AdmobBannerAd::HandleLoaded() {
    _lastAdLoaded = Now();
    // For one view the height only grows; Load starts it afresh from the new view.
    if (_bannerView) _heightInPixels = std::max(_heightInPixels, _bannerView->GetHeightInPixels());
    InvokeOnAdLoaded();
}

// The refresh is set up before the facade hears of the failure, so a destroy it does cancels it.
void AdmobBannerAd::HandleLoadFailed() {
    ScheduleRefresh(static_cast<double>(Data::TRXData::CollapsibleBannerAutoRefreshInterval()));
    InvokeOnAdLoadFailed();
}

void AdmobBannerAd::HandleImpression() {
    const bool collapsible = _bannerView && _bannerView->IsCollapsible();
    ScheduleRefresh(static_cast<double>(Data::TRXData::CollapsibleBannerAutoRefreshInterval()));
    if (collapsible)
        Raise(_onCollapsibleShowed);
    else
        InvokeOnAdShowed();
}

void AdmobBannerAd::HandleClicked() {
    if (_bannerView && _bannerView->IsCollapsible())
        Raise(_onCollapsibleClick);
    else
        InvokeOnAdClick();
}

void AdmobBannerAd::Show(AdPosition position) {
    _currentShowCollapsible = false;
    Show(position, false, false);
}

void AdmobBannerAd::Show(AdPosition position, bool showCollapsibleBanner) {
    // Remembered because the automatic refresh passes false for the collapsible flag; this field
    // tells it whether the last caller wanted one.
    _currentShowCollapsible = showCollapsibleBanner;
    Show(position, showCollapsibleBanner, false);
}

void AdmobBannerAd::Show(AdPosition position, bool showCollapsibleBanner, bool forceReload) {
    const std::int64_t now = Now();
    // Starts the interval at the first show, so that show is not counted as overdue against a
    // timestamp of 0.
    if (_loadCount == 0) _lastCollapsibleTimestamp = now;
    // With the last request at 1000, a collapsible show at 1030 is too early and one at 1031 makes
    // a new id. A forced reload skips the wait if the last caller asked for collapsible.
    if ((now - _lastCollapsibleTimestamp > COLLAPSIBLE_REQUEST_INTERVAL && showCollapsibleBanner) ||
        (forceReload && _currentShowCollapsible)) {
        _currentCollapsibleUUID = NewRequestId();
        _lastCollapsibleTimestamp = now;
    }
    // A waiting collapsible id reloads only a banner older than 5 seconds: an age of 5 keeps the
    // view, 6 replaces it. A forced reload or a changed position does not wait.
    if (!_isLoaded) {
        Load(position);
    } else if (forceReload || position != _currentPosition ||
               (_currentCollapsibleUUID != _lastCollapsibleUUID &&
                now - _lastAdLoaded > MIN_TIME_BETWEEN_BANNER_REFRESH)) {
        Destroy();
        Load(position);
    }
    if (_bannerView) _bannerView->Show();
    // Set after the reload, because Destroy clears it.
    _isShowing = true;
}

void AdmobBannerAd::Hide() {
    if (_bannerView) _bannerView->Hide();
    _isShowing = false;
}

void AdmobBannerAd::Destroy() {
    if (_bannerView) {
        _notices.Clear();
        _bannerView->Destroy();
        _bannerView.reset();
        _isLoaded = false;
    }
    _isShowing = false;
    _keepRefreshingBanner = false;
}

void AdmobBannerAd::PauseAutoRefresh() {
    _isAppPausing = true;
}

void AdmobBannerAd::ResumeAutoRefresh() {
    _isAppPausing = false;
    // A refresh still pending goes on counting through a pause, so a second one is not planned.
    if (!_isShowing || _keepRefreshingBanner) return;
    const std::int64_t interval = Data::TRXData::CollapsibleBannerAutoRefreshInterval();
    const std::int64_t remaining = interval - (Now() - _lastAdLoaded);
    // With an interval of 30, a banner loaded 12 seconds ago waits 18 more; one loaded 50 seconds
    // ago gives -20, raised to 1.
    ScheduleRefresh(static_cast<double>(std::max<std::int64_t>(1, remaining)));
}

void AdmobBannerAd::ScheduleRefresh(double seconds) {
    auto* dispatcher = Common::TRXMainThreadDispatcher::Instance();
    if (!dispatcher) {
        engine::Log::Warning("AdmobBannerAd: no TRXMainThreadDispatcher; the banner does not refresh itself");
        return;
    }
    _keepRefreshingBanner = true;
    // Raising the generation makes any older coroutine end at its next check.
    dispatcher->Enqueue(RefreshAfter(weak_from_this(), ++_refreshGeneration, seconds));
}

engine::Sequence AdmobBannerAd::RefreshAfter(std::weak_ptr<AdmobBannerAd> weak, std::uint64_t generation,
                                             double seconds) {
    double waited = 0.0;
    while (waited < seconds) {
        {
            // The strong reference is released before the wait, so a sleeping refresh does not
            // keep the adapter alive.
            const auto self = weak.lock();
            if (!self || !self->IsRefreshCurrent(generation)) co_return;
        }
        co_await engine::Wait::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    const auto self = weak.lock();
    if (!self || generation != self->_refreshGeneration) co_return;
    // The pause is looked at only now: a refresh due while paused is dropped, and the resume plans anew.
    if (self->_isShowing && !self->_isAppPausing && self->_keepRefreshingBanner)
        self->Show(self->_currentPosition, false, true);
    // Cleared even when the refresh was dropped; otherwise ResumeAutoRefresh would take it as
    // pending and plan nothing.
    self->_keepRefreshingBanner = false;
}

} // namespace RerozevavFoundation::Ads
