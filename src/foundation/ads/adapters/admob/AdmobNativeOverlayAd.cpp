/*
 * Loads a native ad on demand and draws it from a template as the latest request asked. Show
 * reuses the held ad, renders it again, or stores the request and starts a load, whose answer goes
 * to HandleLoadCompleted and, if still wanted, on to RenderNativeOverlayAd. The current position,
 * size and colours play two parts: the pending request while a load runs, and afterwards the look
 * last drawn. ForgetAd is where a held ad is destroyed and released.
 */
#include "foundation/ads/adapters/admob/AdmobNativeOverlayAd.h"

#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/ads/base/BaseFullscreenAdComponent.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"

#include <cstdlib>

namespace RerozevavFoundation::Ads {

namespace {
std::int64_t Now() {
    return BaseFullscreenAdComponent::NowUnixSeconds();
}
} // namespace

AdmobNativeOverlayAd::~AdmobNativeOverlayAd() {
    ForgetAd();
}

std::string AdmobNativeOverlayAd::UnitId() {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobNativeOverlay,
                               &Config::AdmobPlatformConfig::nativeOverlay);
}

void AdmobNativeOverlayAd::Show(AdPosition position, NativeOverlaySize size, engine::Color ctaBackgroundColor,
                                engine::Color ctaTextColor, const std::string& placement) {
    _currentPlacement = placement;
    // Age counts from the end of the load, in seconds, and only an ad already rendered can expire.
    // With an interval of 60, an ad loaded 60 seconds ago is kept and one loaded 61 seconds ago is
    // replaced. The absolute value also expires an ad when the clock was set back by more than the
    // interval.
    if (_nativeOverlayAd && _isAdRendered &&
        std::abs(Now() - _nativeOverlayLastLoadedTimestamp) > Data::TRXData::NativeOverlayRefreshInterval()) {
        ForgetAd();
        // Makes IsAdRendered answer false while the replacement loads.
        _isAdRendered = false;
    }
    if (_nativeOverlayAd) {
        // Any difference in position, size or colour needs a new render, as does an ad that was
        // loaded but not yet drawn.
        if (_isAdRendered && position == _currentPosition && size == _currentAdSize &&
            ctaBackgroundColor == _currentCtaBackgroundColor && ctaTextColor == _currentCtaTextColor)
            _nativeOverlayAd->Show();
        else
            RenderNativeOverlayAd(position, size, ctaBackgroundColor, ctaTextColor);
        return;
    }
    // The request is stored even if a load is already running, so the last one wins: Show at Top,
    // then at Bottom before the answer, makes one load and renders at Bottom.
    _currentPosition = position;
    _currentAdSize = size;
    _currentCtaBackgroundColor = ctaBackgroundColor;
    _currentCtaTextColor = ctaTextColor;
    _isShowing = true;
    if (_isAdLoading) return;
    _isAdLoading = true;
    LoadAd();
}

void AdmobNativeOverlayAd::LoadAd() {
    sdk::SecondNetworkNativeAdOptions options;
    options.mediaAspectRatio = sdk::SecondNetworkMediaAspectRatio::Landscape;
    options.adChoicesPlacement = sdk::SecondNetworkAdChoicesPlacement::TopRight;
    std::weak_ptr<AdmobNativeOverlayAd> weak = weak_from_this();
    sdk::SecondNetworkNativeOverlayAd::Load(UnitId(), sdk::SecondNetworkAdRequest{}, options,
                                            [weak](std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> ad,
                                                   std::optional<sdk::SecondNetworkAdError> error) {
                                                // On the SDK's thread: the ad is taken in on the main thread,
                                                // where its state lives.
                                                AdmobManager::Dispatch([weak, ad, error] {
                                                    if (auto self = weak.lock())
                                                        self->HandleLoadCompleted(ad, error);
                                                });
                                            });
}

void AdmobNativeOverlayAd::HandleLoadCompleted(std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> ad,
                                               const std::optional<sdk::SecondNetworkAdError>& error) {
    // Lowered before any event is raised, so a failure handler that calls Show again can start a
    // new load.
    _isAdLoading = false;
    if (!ad || error) {
        InvokeOnAdLoadFailed();
        return;
    }
    // Must come before the Listen calls below: it clears the same _notices that the new ad's
    // handlers are added to.
    ForgetAd();
    _nativeOverlayAd = ad;
    std::weak_ptr<AdmobNativeOverlayAd> weak = weak_from_this();
    // Runs even after the ad is forgotten or the adapter is gone; the captured unit id keeps the
    // log entry complete, while the placement is then empty only if the adapter itself is gone.
    _notices.Listen(
        ad->OnPaid, AdmobManager::Dispatch,
        [weak, unitId = UnitId()](sdk::SecondNetworkAdValue value) {
            const auto self = weak.lock();
            AdmobManager::Instance().LogAdImpression(value, RerozevavConstants::AD_FORMAT_NATIVE_OVERLAY,
                                                     unitId, self ? self->_currentPlacement : std::string());
        },
        engine::Subscriptions::AfterClear::Run);
    _notices.Listen(ad->OnImpressionRecorded, AdmobManager::Dispatch, [weak] {
        if (auto self = weak.lock()) self->InvokeOnAdShowed();
    });
    _notices.Listen(ad->OnClicked, AdmobManager::Dispatch, [weak] {
        if (auto self = weak.lock()) self->InvokeOnAdClicked();
    });
    _nativeOverlayLastLoadedTimestamp = Now();
    // If Hide was called during the load, the ad is kept undrawn and the next Show renders it.
    // Otherwise it is rendered here, so the rendered event comes before the loaded one.
    if (_isShowing)
        RenderNativeOverlayAd(_currentPosition, _currentAdSize, _currentCtaBackgroundColor,
                              _currentCtaTextColor);
    else
        _isAdRendered = false;
    InvokeOnAdLoaded();
}

// Needs a held ad, which both callers make sure of. It records what was drawn, for Show to compare
// with the next request.
void AdmobNativeOverlayAd::RenderNativeOverlayAd(AdPosition position, NativeOverlaySize size,
                                                 engine::Color ctaBackgroundColor,
                                                 engine::Color ctaTextColor) {
    sdk::SecondNetworkNativeTemplateStyle style;
    style.templateId = size == NativeOverlaySize::Medium ? "medium" : "small";
    style.mainBackgroundColor = engine::Color::White();
    style.callToActionBackgroundColor = ctaBackgroundColor;
    style.callToActionTextColor = ctaTextColor;
    style.callToActionFontSize = size == NativeOverlaySize::Medium ? 19.0f : 16.0f;
    style.callToActionBold = true;
    _nativeOverlayAd->RenderTemplate(style, AdmobUtil::ConvertPosition(position));
    _currentPosition = position;
    _currentAdSize = size;
    _currentCtaBackgroundColor = ctaBackgroundColor;
    _currentCtaTextColor = ctaTextColor;
    _isAdRendered = true;
    // Read after RenderTemplate, since the height belongs to the rendered template.
    _heightInPixels = _nativeOverlayAd->GetTemplateHeightInPixels();
    InvokeOnAdRendered();
}

void AdmobNativeOverlayAd::Hide() {
    if (_nativeOverlayAd) _nativeOverlayAd->Hide();
    // Lowered even when no ad is held, so a load still running ends without a render.
    _isShowing = false;
}

void AdmobNativeOverlayAd::Destroy() {
    ForgetAd();
}

void AdmobNativeOverlayAd::ForgetAd() {
    // Handlers go before the ad they listen to; a paid value already on its way still runs.
    _notices.Clear();
    if (_nativeOverlayAd) _nativeOverlayAd->Destroy();
    _nativeOverlayAd.reset();
}

} // namespace RerozevavFoundation::Ads
