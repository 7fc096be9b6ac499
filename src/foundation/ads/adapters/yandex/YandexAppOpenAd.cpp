/*
 * Loads, shows and reports app-open ads through one loader that is reused for every load. A loaded
 * ad arrives in HandleLoaded, is kept for Show and has its notices wired to the adapter's events.
 * Its impression report updates the estimated value and goes on to YandexManager for analytics.
 */
#include "foundation/ads/adapters/yandex/YandexAppOpenAd.h"

#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"
#include "foundation/ads/adapters/yandex/YandexManager.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

namespace RerozevavFoundation::Ads {

// The loader's handlers hold a raw this, so they must be removed in case the loader outlives the
// adapter. Without a loader nothing was subscribed.
YandexAppOpenAd::~YandexAppOpenAd() {
    if (!_appOpenAdLoader) return;
    _appOpenAdLoader->OnAdLoaded.Remove(_loadedToken);
    _appOpenAdLoader->OnAdFailedToLoad.Remove(_failedToken);
}

std::string YandexAppOpenAd::UnitId() {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) return {};
    const std::string runtime = settings->DynamicIds().yandexAoa;
    // An id set at run time wins over the one in the settings asset.
    return !runtime.empty() ? runtime : settings->Yandex().PlatformConfig();
}

double YandexAppOpenAd::AdValue() const {
    const double loaded = _loadedAdValue;
    // A loaded value of 0 counts as unknown, so the last impression's revenue stands in for it: 0
    // and 0.02 give 0.02.
    return loaded != 0.0 ? loaded : _estimatedAdValue;
}

void YandexAppOpenAd::LoadAd() {
    if (!_appOpenAdLoader) {
        _appOpenAdLoader = std::make_shared<sdk::ThirdNetworkAppOpenAdLoader>();
        _loadedToken = _appOpenAdLoader->OnAdLoaded.Add(
            [this](std::shared_ptr<sdk::ThirdNetworkAppOpenAd> ad) { HandleLoaded(std::move(ad)); });
        _failedToken = _appOpenAdLoader->OnAdFailedToLoad.Add(
            [this](sdk::ThirdNetworkAdRequestError) { InvokeOnAdLoadFailed(); });
    }
    _appOpenAdLoader->LoadAd(sdk::ThirdNetworkAdRequestConfiguration{UnitId()});
}

void YandexAppOpenAd::HandleLoaded(std::shared_ptr<sdk::ThirdNetworkAppOpenAd> ad) {
    _loadedNetworkName = AdPlatformName(AdPlatform::Yandex);
    _appOpenAd = ad;
    // The ad may outlive the adapter in the SDK's hands; its notices check that the adapter is still there.
    std::weak_ptr<YandexAppOpenAd> weak = weak_from_this();
    auto on = [weak](auto action) {
        return [weak, action](auto&&... args) {
            // The lock also keeps the adapter alive until the action returns, even if a subscriber
            // lets go of it meanwhile.
            if (auto self = weak.lock()) action(*self, args...);
        };
    };
    ad->OnAdDismissed.Add(on([](YandexAppOpenAd& self) { self.InvokeOnAdClosed(); }));
    ad->OnAdFailedToShow.Add(
        on([](YandexAppOpenAd& self, sdk::ThirdNetworkAdError) { self.InvokeOnAdShowFailed(); }));
    ad->OnAdShown.Add(on([](YandexAppOpenAd& self) { self.InvokeOnAdShowed(self._currentPlacement); }));
    ad->OnAdImpression.Add(
        on([](YandexAppOpenAd& self, sdk::ThirdNetworkImpressionData data) { self.HandleImpression(data); }));
    ad->OnAdClicked.Add(on([](YandexAppOpenAd& self) { self.InvokeOnAdClicked(); }));
    // Raised last, so a subscriber that shows the ad at once finds it stored and its notices
    // connected.
    InvokeOnAdLoaded();
}

void YandexAppOpenAd::HandleImpression(const sdk::ThirdNetworkImpressionData& data) {
    const auto report = YandexAdImpressionData::FromJson(data.rawData);
    const auto revenue = report ? report->Revenue() : std::nullopt;
    if (!revenue) return; // a report without a readable revenue changes nothing
    _estimatedAdValue = *revenue;
    YandexManager::Instance().LogAdImpression(*revenue, _currentPlacement);
}

void YandexAppOpenAd::Show(const std::string& placement) {
    _currentPlacement = placement;
    if (_appOpenAd) _appOpenAd->Show();
}

void YandexAppOpenAd::Destroy() {
    if (_appOpenAd) _appOpenAd->Destroy();
    // Dropping the pointer is what turns IsLoaded false; showing or closing the ad does not.
    _appOpenAd.reset();
}

} // namespace RerozevavFoundation::Ads
