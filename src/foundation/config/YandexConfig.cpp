#include "foundation/config/YandexConfig.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Config {

void YandexConfig::Register(engine::Registry& registry) {
    registry.Record<YandexPlatformConfig>("YandexPlatformConfig").Field("aoa", &YandexPlatformConfig::aoa);
    registry.Record<YandexConfig>("YandexConfig")
        .Field("adnroid", &YandexConfig::adnroid)
        .Field("ios", &YandexConfig::ios);
}

} // namespace RerozevavFoundation::Config
