/*
 * Registers the app-open id's platform record, then the outer record holding one for android and
 * one for ios.
 */
#include "foundation/config/YandexConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void YandexConfig::Register(engine::Registry& registry) {
    ENGINE_RECORD(registry, YandexPlatformConfig).Field("aoa", &YandexPlatformConfig::aoa);
    ENGINE_RECORD(registry, YandexConfig)
        .Field("adnroid", &YandexConfig::adnroid)
        .Field("ios", &YandexConfig::ios);
}

} // namespace RerozevavFoundation::Config
