/*
 * Makes the three whole-number settings of a mediation entry known to the registry; a
 * default-built record has zero in each.
 */
#include "foundation/config/PriorityConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void PriorityConfig::Register(engine::Registry& registry) {
    ENGINE_RECORD(registry, PriorityConfig)
        .Field("priority", &PriorityConfig::priority)
        .Field("waitingSeconds", &PriorityConfig::waitingSeconds)
        .Field("maxImpressionCount", &PriorityConfig::maxImpressionCount);
}

} // namespace RerozevavFoundation::Config
