#pragma once
// The attribution service's settings: per platform, the app token and the tokens of the events that
// are reported to it.

#include "foundation/config/StringIdDictionary.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

struct AdjustPlatformConfig {
    std::string appToken;
    StringIdDictionary eventTokens; // event key to event token; keys without a token are not reported

    static void Register(engine::Registry& registry);
};

struct AdjustConfig {
    AdjustPlatformConfig android;
    AdjustPlatformConfig ios; // not read on this platform

    const AdjustPlatformConfig& PlatformConfig() const { return android; }

    // Registers AdjustPlatformConfig too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
