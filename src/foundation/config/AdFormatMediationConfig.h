#pragma once
// The mediation list of one ad format, per platform.

#include "foundation/config/MediationPriority.h"

#include <vector>

namespace RerozevavFoundation::Config {

struct AdFormatMediationConfig {
    std::vector<MediationPriority> android;
    std::vector<MediationPriority> ios; // not read on this platform

    const std::vector<MediationPriority>& PlatformConfig() const { return android; }

    // Registers MediationPriority too.
    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
