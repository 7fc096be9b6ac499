#pragma once
// The third ad network's app-open ad-unit id. The field of the Android record is spelt "adnroid", as
// authored settings files name it.

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

struct YandexPlatformConfig {
    std::string aoa;
};

struct YandexConfig {
    YandexPlatformConfig adnroid;
    YandexPlatformConfig ios; // not read on this platform

    // The app-open id of the Android record.
    const std::string& PlatformConfig() const { return adnroid.aoa; }

    // Registers YandexPlatformConfig too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
