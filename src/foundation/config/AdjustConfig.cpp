/*
 * Lists the attribution settings' fields in the registry, pairing a text name with a member
 * pointer.
 */
#include "foundation/config/AdjustConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void AdjustPlatformConfig::Register(engine::Registry& registry) {
    ENGINE_RECORD(registry, AdjustPlatformConfig)
        .Field("appToken", &AdjustPlatformConfig::appToken)
        .Field("eventTokens", &AdjustPlatformConfig::eventTokens);
}

void AdjustConfig::Register(engine::Registry& registry) {
    // One registration of the platform record serves both android and ios, which share that type.
    AdjustPlatformConfig::Register(registry);
    ENGINE_RECORD(registry, AdjustConfig)
        .Field("android", &AdjustConfig::android)
        .Field("ios", &AdjustConfig::ios);
}

} // namespace RerozevavFoundation::Config
