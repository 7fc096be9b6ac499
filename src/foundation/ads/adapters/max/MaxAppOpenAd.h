#pragma once
// The mediation SDK's app-open adapter. An empty unit id is a load failure without asking the SDK.

#include "foundation/ads/adapters/max/MaxFullscreenAdapter.h"
#include "foundation/ads/base/BaseAppOpenAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxAppOpenAd : public MaxFullscreenAdapter<BaseAppOpenAdAdapter> {
protected:
    sdk::MediationFullscreenFormat& Format() const override;
    std::string UnitId() const override;
    void InternalLoadAd() override;
};

} // namespace RerozevavFoundation::Ads
