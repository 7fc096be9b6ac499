#pragma once
// The base of every rewarded adapter: the full-screen base plus the reward event. A network supplies
// AdPlatform, IsLoaded, Destroy, LoadAd and Show.

#include "foundation/ads/base/FullscreenAdAdapterBase.h"
#include "foundation/ads/contracts/IRewardedAdAdapter.h"

namespace RerozevavFoundation::Ads {

class BaseRewardedAdAdapter : public FullscreenAdAdapterBase<IRewardedAdAdapter> {
public:
    engine::SafeEvent<IRewardedAdAdapter*>& OnAdRewardSuccess() override { return _onAdRewardSuccess; }

protected:
    void InvokeOnAdRewardSuccess() { Raise(_onAdRewardSuccess); }

private:
    engine::SafeEvent<IRewardedAdAdapter*> _onAdRewardSuccess;
};

} // namespace RerozevavFoundation::Ads
