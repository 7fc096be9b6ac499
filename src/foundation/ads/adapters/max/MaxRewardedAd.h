#pragma once
// The mediation SDK's rewarded adapter; the SDK's reward notice becomes OnAdRewardSuccess. Before the
// SDK is ready every load asks for the initialisation again, and the deferred load is subscribed once.

#include "foundation/ads/adapters/max/MaxFullscreenAdapter.h"
#include "foundation/ads/base/BaseRewardedAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class MaxRewardedAd : public MaxFullscreenAdapter<BaseRewardedAdAdapter> {
public:
    void LoadAd() override;

protected:
    sdk::MediationFullscreenFormat& Format() const override;
    std::string UnitId() const override;
    void AssignCallbacks() override;

private:
    bool _isSDKInitializationAssigned = false;
};

} // namespace RerozevavFoundation::Ads
