/*
 * Registers a mediation entry after the two types its fields are made of, so one call covers the
 * entry whole.
 */
#include "foundation/config/MediationPriority.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void MediationPriority::Register(engine::Registry& registry) {
    Ads::RegisterAdPlatform(registry);
    PriorityConfig::Register(registry);
    ENGINE_RECORD(registry, MediationPriority)
        .Field("adPlatform", &MediationPriority::adPlatform)
        .Field("priorityConfig", &MediationPriority::priorityConfig);
}

} // namespace RerozevavFoundation::Config
