/*
 * Describes the record to the registry under the field names "android" and "ios", after
 * registering the element type both lists hold.
 */
#include "foundation/config/AdFormatMediationConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void AdFormatMediationConfig::Register(engine::Registry& registry) {
    MediationPriority::Register(registry);
    ENGINE_RECORD(registry, AdFormatMediationConfig)
        .Field("android", &AdFormatMediationConfig::android)
        .Field("ios", &AdFormatMediationConfig::ios);
}

} // namespace RerozevavFoundation::Config
