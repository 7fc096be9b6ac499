#pragma once
// The game's MREC placement: always wants the MREC.

#include "foundation/ads/controllers/BaseShowHideMrecController.h"

class ShowMrecController : public RerozevavFoundation::Ads::Impl::BaseShowHideMrecController {
public:
    static void Register(engine::Registry& registry);

    bool ShouldShowMrec() const override { return true; }
};
