#pragma once
// A network's interstitial adapter. Events carry the adapter; subscribing is safe from any thread, and
// the adapter raises them on the main thread.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IFullscreenAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class IInterstitialAdAdapter : public IFullscreenAdAdapter {
public:
    // Failed loads so far since the last success; the facade keeps it.
    virtual int LoadingRetryAttempts() const = 0;
    virtual void SetLoadingRetryAttempts(int attempts) = 0;

    virtual engine::SafeEvent<IInterstitialAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IInterstitialAdAdapter*>& OnAdLoadFailed() = 0;
    // With the placement the ad was shown for.
    virtual engine::SafeEvent<IInterstitialAdAdapter*, std::string>& OnAdShowed() = 0;
    virtual engine::SafeEvent<IInterstitialAdAdapter*>& OnAdShowFailed() = 0;
    virtual engine::SafeEvent<IInterstitialAdAdapter*>& OnAdClosed() = 0;
    virtual engine::SafeEvent<IInterstitialAdAdapter*>& OnAdClicked() = 0;

    virtual void LoadAd() = 0;
    virtual void Show(const std::string& placement) = 0;
};

} // namespace RerozevavFoundation::Ads
