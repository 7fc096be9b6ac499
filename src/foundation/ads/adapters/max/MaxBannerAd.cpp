#include "foundation/ads/adapters/max/MaxBannerAd.h"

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

MaxBannerAd::~MaxBannerAd() {
    for (auto& unsubscribe : _unsubscribe)
        unsubscribe();
}

std::string MaxBannerAd::UnitId() {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->Max().PlatformConfig().banner : std::string();
}

void MaxBannerAd::AssignCallbacks() {
    sdk::MediationBannerFormat& banners = Banners();
    auto keep = [this](auto& event, std::uint64_t token) {
        _unsubscribe.push_back([&event, token] { event.Remove(token); });
    };
    keep(banners.OnLoaded, banners.OnLoaded.Add([this](std::string unitId, sdk::MediationAdInfo) {
        const float height = Banners().GetLayout(unitId).height * PlatformUtil::GetDeviceScale();
        _heightInPixels = std::max(_heightInPixels.load(), height);
        InvokeOnAdLoaded();
    }));
    keep(banners.OnLoadFailed,
         banners.OnLoadFailed.Add([this](std::string, sdk::MediationErrorInfo) { InvokeOnAdLoadFailed(); }));
    keep(banners.OnRevenuePaid, banners.OnRevenuePaid.Add([this](std::string, sdk::MediationAdInfo info) {
        InvokeOnAdShowed();
        MaxManager::Instance().LogAdImpressionEvent(info);
    }));
    keep(banners.OnClicked,
         banners.OnClicked.Add([this](std::string, sdk::MediationAdInfo) { InvokeOnAdClick(); }));
}

void MaxBannerAd::Load(AdPosition position) {
    if (!MaxManager::Instance().IsInitialized()) MaxManager::Instance().Init();
    if (!_isCallbacksAssigned) {
        AssignCallbacks();
        _isCallbacksAssigned = true;
    }
    _currentPosition = position;
    sdk::MediationSdk& sdk = sdk::MediationSdk::Get();
    const std::string unitId = UnitId();
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    float width = 0.0f;
    if (settings && settings->AdaptiveBannerEnabled) {
        width = static_cast<float>(engine::Screen::Width()) / sdk.ScreenDensity();
    } else {
        sdk.Banners().SetExtraParameter(unitId, "adaptive_banner", "false");
        width = sdk.IsTablet() ? 728.0f : 320.0f;
    }
    sdk.Banners().SetWidth(unitId, width);
    sdk.Banners().SetBackgroundColor(unitId, engine::Color::Clear());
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
    _isLoaded = false;
    Banners().Destroy(UnitId());
}

} // namespace RerozevavFoundation::Ads
