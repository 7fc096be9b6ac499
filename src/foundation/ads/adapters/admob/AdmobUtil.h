#pragma once
// The second network's positions and ad-unit ids. A unit id is read at every use: the run-time id when
// one was supplied, else the one authored in the settings.

#include "foundation/ads/AdPosition.h"
#include "foundation/ads/base/DynamicIdsConfig.h"
#include "foundation/config/AdmobConfig.h"
#include "sdk/secondnetwork/SecondNetworkViewTypes.h"

#include <string>

namespace RerozevavFoundation::Ads {

class AdmobUtil {
public:
    // Top, Bottom, Center and the four corners map to the SDK's own; every other value is the centre.
    static sdk::SecondNetworkAdPosition ConvertPosition(AdPosition src);
    // Main thread: the settings are read there.
    static std::string AdUnitId(std::string Base::DynamicIdsConfig::*runtimeId,
                                std::string Config::AdmobPlatformConfig::*settingsId);
};

} // namespace RerozevavFoundation::Ads
