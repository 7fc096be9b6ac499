#pragma once
// The third network's app-open adapter. The loader is made with the first load and kept; an ad is held
// from its loaded notice until the facade destroys it. Its value is the last impression's revenue in
// USD (0 before the first impression of the run). The SDK notifies on the main thread, so events are
// raised as the notices come.

#include "foundation/ads/base/BaseAppOpenAdAdapter.h"
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAd.h"
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAdLoader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace RerozevavFoundation::Ads {

class YandexAppOpenAd : public BaseAppOpenAdAdapter, public std::enable_shared_from_this<YandexAppOpenAd> {
public:
    ~YandexAppOpenAd() override;

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Yandex; }
    bool IsLoaded() const override { return _appOpenAd != nullptr; }
    double AdValue() const override;
    void LoadAd() override;
    void Show(const std::string& placement) override;
    void Destroy() override;

private:
    static std::string UnitId();
    void HandleLoaded(std::shared_ptr<sdk::ThirdNetworkAppOpenAd> ad);
    void HandleImpression(const sdk::ThirdNetworkImpressionData& data);

    std::shared_ptr<sdk::ThirdNetworkAppOpenAdLoader> _appOpenAdLoader;
    std::uint64_t _loadedToken = 0;
    std::uint64_t _failedToken = 0;
    std::shared_ptr<sdk::ThirdNetworkAppOpenAd> _appOpenAd;
    std::string _currentPlacement;
    double _estimatedAdValue = 0.0;
};

} // namespace RerozevavFoundation::Ads
