#pragma once
// A network's banner adapter. A banner loads when it is first shown and refreshes by itself.

#include "engine/core/Event.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/contracts/IBaseAdAdapter.h"

namespace RerozevavFoundation::Ads {

class IBannerAdAdapter : public IBaseAdAdapter {
public:
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnAdLoadFailed() = 0;
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnAdShowed() = 0;
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnAdClick() = 0;

    virtual float HeightInPixels() const = 0;
    virtual void Show(AdPosition position) = 0;
    virtual void Hide() = 0;
};

} // namespace RerozevavFoundation::Ads
