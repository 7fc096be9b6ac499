#pragma once
// One entry of a format's mediation list: which network, and its priority settings. The list's order is
// the priority order; the facades build one adapter per usable entry.

#include "foundation/ads/AdPlatform.h"
#include "foundation/config/PriorityConfig.h"

namespace RerozevavFoundation::Config {

struct MediationPriority {
    Ads::AdPlatform adPlatform = Ads::AdPlatform::IronSource;
    PriorityConfig priorityConfig;

    // Registers PriorityConfig and the platform names too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
