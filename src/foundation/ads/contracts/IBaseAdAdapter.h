#pragma once
// What every network adapter offers its facade, whatever the format. Adapters are plain objects owned
// by their facade; the facades drive them only through these contracts and never see an SDK type.

#include "foundation/ads/AdPlatform.h"
#include "foundation/config/PriorityConfig.h"

#include <string>

namespace RerozevavFoundation::Ads {

class IBaseAdAdapter {
public:
    virtual ~IBaseAdAdapter() = default;

    virtual Config::PriorityConfig PriorityConfig() const = 0;
    virtual void SetPriorityConfig(const Config::PriorityConfig& config) = 0;
    virtual Ads::AdPlatform AdPlatform() const = 0;
    // What the loaded ad is worth; the full-screen facades show the best one.
    virtual double AdValue() const = 0;
    // The network that filled the loaded ad, "none" (or empty) when no adapter reports one.
    virtual std::string LoadedNetworkName() const = 0;
    // Releases the SDK's ad object; the adapter stays usable.
    virtual void Destroy() = 0;
};

} // namespace RerozevavFoundation::Ads
