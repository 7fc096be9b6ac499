#pragma once
// The second ad network's application id and ad-unit ids, per platform.

#include "foundation/config/StringIdDictionary.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

struct AdmobPlatformConfig {
    std::string appId;
    std::string aoa;
    std::string banner;
    std::string mrec;
    std::string interstitial;
    std::string rewarded;
    std::string nativeOverlay;
    StringIdDictionary natives;    // placement to ad-unit id
    StringIdDictionary immersives; // placement to ad-unit id
};

struct AdmobConfig {
    AdmobPlatformConfig android;
    AdmobPlatformConfig ios; // not read on this platform

    const AdmobPlatformConfig& PlatformConfig() const { return android; }

    // Registers AdmobPlatformConfig too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
