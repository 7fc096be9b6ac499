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
    return std::to_string(static_cast<int>(platform));
}

void RegisterAdPlatform(engine::Registry& registry) {
    registry.Enum<AdPlatform>({{"IronSource", 0},
                               {"Max", 1},
                               {"Admob", 2},
                               {"Yandex", 3},
                               {"TopOn", 4},
                               {"Odeeo", 5},
                               {"Transsion", 6}});
}

} // namespace RerozevavFoundation::Ads
