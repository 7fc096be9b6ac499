#pragma once
// A network's native-overlay adapter: a native ad drawn by the SDK from a template.

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/NativeOverlaySize.h"
#include "foundation/ads/contracts/IBaseAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class INativeOverlayAdAdapter : public IBaseAdAdapter {
public:
    virtual engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdLoadFailed() = 0;
    virtual engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<INativeOverlayAdAdapter*, std::string>& OnAdShowed() = 0;
    virtual engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdClicked() = 0;
    virtual engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdRendered() = 0;

    virtual float HeightInPixels() const = 0;
    virtual void Hide() = 0;
    // Colours are RGBA with float channels.
    virtual void Show(AdPosition position, NativeOverlaySize size, engine::Color ctaBackgroundColor,
                      engine::Color ctaTextColor, const std::string& placement) = 0;
};

} // namespace RerozevavFoundation::Ads
