#pragma once
// The foundation's settings asset, authored in assets/RerozevavAppSettings.json and read through
// DoduzuvarEruRiveruraDivevu::AppSettings(). Every field keeps the default of a new asset when the
// file leaves it out.

#include "foundation/config/AdjustConfig.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

class RerozevavAppSettings {
public:
    // Registers the nested records too.
    static void Register(engine::Registry& registry);

    std::string AppsFlyerDevKey; // a second attribution service's key; only exposed

    const AdjustConfig& Adjust() const { return _adjust; }
    // The VPN guard: no ads and no attribution for users on a VPN.
    bool IsGuardianEnabled() const { return _isGuardianEnabled; }

private:
    AdjustConfig _adjust;
    bool _isGuardianEnabled = true;
};

} // namespace RerozevavFoundation::Config
