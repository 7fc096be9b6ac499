#pragma once
// A network's rewarded adapter. Events carry the adapter; subscribing is safe from any thread, and
// the adapter raises them on the main thread, the reward before the close.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IFullscreenAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class IRewardedAdAdapter : public IFullscreenAdAdapter {
public:
    virtual int LoadingRetryAttempts() const = 0;
    virtual void SetLoadingRetryAttempts(int attempts) = 0;

    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdLoadFailed() = 0;
    virtual engine::SafeEvent<IRewardedAdAdapter*, std::string>& OnAdShowed() = 0;
    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdShowFailed() = 0;
    // The user has earned the reward of the showing ad.
    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdRewardSuccess() = 0;
    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdClosed() = 0;
    virtual engine::SafeEvent<IRewardedAdAdapter*>& OnAdClicked() = 0;

    virtual void LoadAd() = 0;
    virtual void Show(const std::string& placement) = 0;
};

} // namespace RerozevavFoundation::Ads
