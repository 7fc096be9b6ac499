#pragma once
// A banner adapter that can ask for collapsible banners; the banner facade then hears it only through
// the collapsible events.

#include "engine/core/Event.h"
#include "foundation/ads/AdPosition.h"

namespace RerozevavFoundation::Ads {

class IBannerAdAdapter;

class ICollapsibleBanner {
public:
    virtual ~ICollapsibleBanner() = default;

    virtual void Show(AdPosition position, bool showCollapsibleBanner) = 0;
    virtual void Show(AdPosition position, bool showCollapsibleBanner, bool forceReload) = 0;
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnCollapsibleShowed() = 0;
    virtual engine::SafeEvent<IBannerAdAdapter*>& OnCollapsibleClick() = 0;
};

} // namespace RerozevavFoundation::Ads
