/*
 * Drives the SDK's banner by its unit id; no view object is held here, only the position and the
 * loaded flag. Load starts the SDK if needed, subscribes once, then sets the width and background
 * before creating the view. Show loads first when nothing is loaded or the position changed. The
 * format's notices are turned into the base class's events.
 */
#include "foundation/ads/adapters/max/MaxBannerAd.h"

#include "engine/core/Log.h"
#include "engine/system/Screen.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/platform/PlatformUtil.h"
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>

namespace RerozevavFoundation::Ads {

namespace {
sdk::MediationBannerFormat& Banners() {
    return sdk::MediationSdk::Get().Banners();
}
} // namespace

std::string MaxBannerAd::UnitId() {
    return MaxManager::AdUnitId(&Config::MaxPlatformConfig::banner);
}

void MaxBannerAd::AssignCallbacks() {
    sdk::MediationBannerFormat& banners = Banners();
    _notices.Listen(banners.OnLoaded, [this](std::string unitId, sdk::MediationAdInfo) {
        // The layout height is scaled to pixels and only the largest is kept: 50 at scale 3 gives
        // 150, and a later 40, which gives 120, leaves it at 150.
        const float height = Banners().GetLayout(unitId).height * PlatformUtil::GetDeviceScale();
        _heightInPixels = std::max(_heightInPixels, height);
        InvokeOnAdLoaded();
    });
    _notices.Listen(banners.OnLoadFailed,
                    [this](std::string, sdk::MediationErrorInfo) { InvokeOnAdLoadFailed(); });
    _notices.Listen(banners.OnRevenuePaid, [this](std::string, sdk::MediationAdInfo info) {
        InvokeOnAdShowed();
        MaxManager::Instance().LogAdImpressionEvent(info);
    });
    _notices.Listen(banners.OnClicked, [this](std::string, sdk::MediationAdInfo) { InvokeOnAdClick(); });
}

void MaxBannerAd::Load(AdPosition position) {
    if (!MaxManager::Instance().IsInitialized()) MaxManager::Instance().Init();
    // The subscriptions outlive Destroy, so a second round here would raise every event twice.
    if (!_isCallbacksAssigned) {
        AssignCallbacks();
        _isCallbacksAssigned = true;
    }
    _currentPosition = position;
    sdk::MediationSdk& sdk = sdk::MediationSdk::Get();
    const std::string unitId = UnitId();
    // The SDK refuses the empty id and reports the failed load.
    if (unitId.empty())
        engine::Log::Error("MaxBannerAd: RerozevavAppSettings has no Max.android.banner ad-unit id");
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    float width = 0.0f;
    // An adaptive banner spans the screen: 1080 pixels at density 3 give a width of 360. Missing
    // settings count as not adaptive and take the fixed widths.
    if (settings && settings->AdaptiveBannerEnabled) {
        width = static_cast<float>(engine::Screen::Width()) / sdk.ScreenDensity();
    } else {
        sdk.Banners().SetExtraParameter(unitId, "adaptive_banner", "false");
        width = sdk.IsTablet() ? 728.0f : 320.0f;
    }
    sdk.Banners().SetWidth(unitId, width);
    sdk.Banners().SetBackgroundColor(unitId, engine::Color::Clear());
    // Every position other than Top becomes the bottom, yet the position asked for is what Show
    // compares: going from Center to Bottom still rebuilds the view.
    sdk.Banners().Create(unitId, position == AdPosition::Top ? sdk::MediationAdViewPosition::TopCenter
                                                             : sdk::MediationAdViewPosition::BottomCenter);
    _isLoaded = true;
}

void MaxBannerAd::Show(AdPosition position) {
    if (!_isLoaded) {
        Load(position);
    } else if (position != _currentPosition) {
        Destroy();
        Load(position);
    }
    Banners().Show(UnitId());
}

void MaxBannerAd::Hide() {
    Banners().Hide(UnitId());
}

void MaxBannerAd::Destroy() {
    // Makes the next Show create the view again.
    _isLoaded = false;
    Banners().Destroy(UnitId());
}

} // namespace RerozevavFoundation::Ads
