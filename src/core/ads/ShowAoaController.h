#pragma once
// The game's app-open placement (the loading screen, the return from the background): always wants an
// ad; the foundation's gate decides.

#include "foundation/ads/controllers/BaseShowAoaController.h"

class ShowAoaController : public RerozevavFoundation::Ads::Impl::BaseShowAoaController {
public:
    static void Register(engine::Registry& registry);

    bool ShouldShowAoa() const override { return true; }
};
