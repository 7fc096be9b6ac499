#pragma once
// The foundation's own MREC placement: always wants the MREC, so `_showOnEnabled` alone decides.

#include "foundation/ads/controllers/BaseShowHideMrecController.h"

namespace RerozevavFoundation::Ads::Impl {

class InternalHideMrecController : public BaseShowHideMrecController {
public:
    static void Register(engine::Registry& registry);

    bool ShouldShowMrec() const override { return true; }
};

} // namespace RerozevavFoundation::Ads::Impl
