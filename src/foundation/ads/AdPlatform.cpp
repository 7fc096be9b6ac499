/*
 * Turns an AdPlatform into text for analytics and registers the value names with the engine's
 * registry; both lists have to follow the enum.
 */
#include "foundation/ads/AdPlatform.h"

#include "engine/core/Registry.h"

namespace RerozevavFoundation::Ads {

std::string AdPlatformName(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::IronSource:
        return "IronSource";
    case AdPlatform::Max:
        return "Max";
    case AdPlatform::Admob:
        return "Admob";
    case AdPlatform::Yandex:
        return "Yandex";
    case AdPlatform::TopOn:
        return "TopOn";
    case AdPlatform::Odeeo:
        return "Odeeo";
    case AdPlatform::Transsion:
        return "Transsion";
    }
    // Reached only by a number cast to the enum that has no name there: 7 gives "7".
    return std::to_string(static_cast<int>(platform));
}

void RegisterAdPlatform(engine::Registry& registry) {
    ENGINE_ENUM(registry, AdPlatform, IronSource, Max, Admob, Yandex, TopOn, Odeeo, Transsion);
}

} // namespace RerozevavFoundation::Ads
