#pragma once
// The game's banner placement (the in-game screen): always wants the banner.

#include "foundation/ads/controllers/BaseShowHideBannerController.h"

class ShowHideBannerController : public RerozevavFoundation::Ads::Impl::BaseShowHideBannerController {
public:
    static void Register(engine::Registry& registry);

    bool ShouldShowBanner() const override { return true; }
};
