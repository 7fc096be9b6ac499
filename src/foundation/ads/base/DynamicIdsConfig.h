#pragma once
// The ad-unit ids of the second and third networks supplied at run time; a non-empty one is used in
// place of the id authored in the settings.

#include "foundation/config/StringIdDictionary.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Base {

struct DynamicIdsConfig {
    std::string admobAoa;
    std::string admobBanner;
    std::string admobInterstitial;
    std::string admobMrec;
    std::string admobRewarded;
    std::string admobNativeOverlay;
    Config::StringIdDictionary admobNatives;    // placement to ad-unit id
    Config::StringIdDictionary admobImmersives; // placement to ad-unit id
    std::string yandexAoa;

    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Ads::Base
