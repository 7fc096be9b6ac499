#pragma once
// A network's medium-rectangle adapter, shown at a standard position or at a custom point.

#include "engine/core/Event.h"
#include "foundation/ads/AdPoint.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/contracts/IBaseAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class IMrecAdAdapter : public IBaseAdAdapter {
public:
    virtual float WidthInPixels() const = 0;
    virtual float HeightInPixels() const = 0;
    virtual void Show(AdPosition position, const std::string& placement) = 0;
    virtual void Show(AdPoint customPosition, const std::string& placement) = 0;
    virtual void Hide() = 0;

    virtual engine::SafeEvent<IMrecAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IMrecAdAdapter*>& OnAdLoadFailed() = 0;
    // With the placement the MREC is shown for.
    virtual engine::SafeEvent<IMrecAdAdapter*, std::string>& OnAdShowed() = 0;
    virtual engine::SafeEvent<IMrecAdAdapter*>& OnAdClick() = 0;
};

} // namespace RerozevavFoundation::Ads
