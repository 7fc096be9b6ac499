#pragma once
// The mediation SDK's banner adapter. The banner is "loaded" from the moment the SDK was asked to make
// the view; the SDK fills and refreshes it by itself. Every paid impression counts as shown.

#include "engine/core/Subscriptions.h"
#include "foundation/ads/base/BaseBannerAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxBannerAd : public BaseBannerAdAdapter {
public:
    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Max; }
    void Load(AdPosition position) override;
    void Show(AdPosition position) override;
    void Hide() override;
    void Destroy() override;

private:
    static std::string UnitId();
    void AssignCallbacks();

    bool _isCallbacksAssigned = false;
    engine::Subscriptions _notices;
};

} // namespace RerozevavFoundation::Ads
