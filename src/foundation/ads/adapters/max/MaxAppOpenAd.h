#pragma once
// The mediation SDK's app-open adapter. An empty unit id is a load failure without asking the SDK.

#include "foundation/ads/adapters/max/MaxFullscreenAdapter.h"
#include "foundation/ads/base/BaseAppOpenAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxAppOpenAd : public MaxFullscreenAdapter<BaseAppOpenAdAdapter> {
public:
    void LoadAd() override;

protected:
    sdk::MediationFullscreenFormat& Format() const override;
    std::string UnitId() const override;
    void InternalLoadAd() override;

private:
    bool _isInitializationCalled = false;
};

} // namespace RerozevavFoundation::Ads
