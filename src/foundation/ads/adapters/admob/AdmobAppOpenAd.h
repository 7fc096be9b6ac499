#pragma once
// The second network's app-open adapter. Its ads are worth the last paid value (0 before the first).

#include "foundation/ads/adapters/admob/AdmobFullscreenAdapter.h"
#include "foundation/ads/base/BaseAppOpenAdAdapter.h"

namespace RerozevavFoundation::Ads {

class AdmobAppOpenAd : public AdmobFullscreenAdapter<BaseAppOpenAdAdapter> {
protected:
    sdk::SecondNetworkAdFormat Format() const override { return sdk::SecondNetworkAdFormat::AppOpen; }
    const char* FormatName() const override;
    std::string UnitId() const override;
};

} // namespace RerozevavFoundation::Ads
