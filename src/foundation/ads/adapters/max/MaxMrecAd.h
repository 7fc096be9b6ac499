#pragma once
// The mediation SDK's MREC adapter. At a custom point it measures the view once per created MREC: when
// the SDK placed it lower than asked (a top inset), the difference becomes an offset taken off every
// later custom y of that MREC.

#include "engine/core/Subscriptions.h"
#include "foundation/ads/base/BaseMrecAdAdapter.h"
#include "sdk/mediation/MediationAdViewPosition.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxMrecAd : public BaseMrecAdAdapter {
public:
    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Max; }
    void Load(AdPosition position) override;
    void Load(AdPoint customPosition) override;
    void Show(AdPosition position, const std::string& placement) override;
    void Show(AdPoint customPosition, const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

    static sdk::MediationAdViewPosition ConvertFromBannerPosition(AdPosition position);
    int OffsetY() const { return _offsetY; }

private:
    static std::string UnitId();
    // Starts the SDK if needed, reports an empty unit id and subscribes the notices once.
    void PrepareLoad();
    void HandleLoaded();
    void SetPlacement(const std::string& placement);

    bool _isCallbacksAssigned = false;
    int _offsetY = 0;
    engine::Subscriptions _notices;
};

} // namespace RerozevavFoundation::Ads
