#pragma once
// A network's app-open adapter. Events carry the adapter; subscribing is safe from any thread, and
// the adapter raises them on the main thread.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IFullscreenAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class IAppOpenAdAdapter : public IFullscreenAdAdapter {
public:
    // Failed loads so far since the last success; the facade keeps it.
    virtual int LoadingRetryAttempts() const = 0;
    virtual void SetLoadingRetryAttempts(int attempts) = 0;

    virtual engine::SafeEvent<IAppOpenAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IAppOpenAdAdapter*>& OnAdLoadFailed() = 0;
    // With the placement the ad was shown for.
    virtual engine::SafeEvent<IAppOpenAdAdapter*, std::string>& OnAdShowed() = 0;
    virtual engine::SafeEvent<IAppOpenAdAdapter*>& OnAdShowFailed() = 0;
    virtual engine::SafeEvent<IAppOpenAdAdapter*>& OnAdClosed() = 0;
    virtual engine::SafeEvent<IAppOpenAdAdapter*>& OnAdClicked() = 0;

    virtual void LoadAd() = 0;
    virtual void Show(const std::string& placement) = 0;
};

} // namespace RerozevavFoundation::Ads
