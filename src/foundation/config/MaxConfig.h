#pragma once
// The ad-mediation SDK's key and ad-unit ids.

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

struct MaxPlatformConfig {
    std::string aoa;
    std::string banner;
    std::string mrec;
    std::string interstitial;
    std::string rewarded;
};

struct MaxConfig {
    std::string sdkKey;
    MaxPlatformConfig android;
    MaxPlatformConfig ios; // not read on this platform

    const std::string& SdkKey() const { return sdkKey; }
    const MaxPlatformConfig& PlatformConfig() const { return android; }

    // Registers MaxPlatformConfig too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
