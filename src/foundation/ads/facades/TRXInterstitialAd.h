#pragma once
// The interstitial facade: a component of the foundation's root that builds one adapter per configured
// network, keeps each loaded, and shows the best-valued loaded ad, waiting a while for the first
// network's ad when only another network has one. Only the placement controllers show through it.
// Main thread.

#include "engine/core/Ref.h"
#include "foundation/ads/base/FullscreenAdFacade.h"
#include "foundation/ads/contracts/IInterstitialAdAdapter.h"

#include <functional>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXInterstitialAd : public FullscreenAdFacade<IInterstitialAdAdapter> {
public:
    static void Register(engine::Registry& registry);
    // The facade created last, or null once it is gone.
    static TRXInterstitialAd* Instance() { return s_instance.Get(); }

    // Builds and loads the adapters once; refused (a later call may succeed) while the user is not
    // eligible for ads.
    void Init();
    bool IsInitialized() const { return _isInitialized; }
    // False while the user is not eligible, else whether any adapter holds an ad.
    bool IsAdLoaded() const { return AnyAdapterLoadedForEligibleUser(); }
    std::vector<Config::MediationPriority> MediationPriorities() const override;

    // `onAdShowFinished(true)` once the ad has closed; false at once when nothing was shown, or when the
    // show failed; each callback runs once. While an ad is on screen a Show is refused at once (false)
    // and the ad keeps reporting to the caller that showed it.
    void Show(const std::string& placement, std::function<void(bool)> onAdShowFinished);

protected:
    void OnCreate() override;
    void SubscribeShowEvents(IInterstitialAdAdapter& adapter) override;

private:
    static std::shared_ptr<IInterstitialAdAdapter> CreateAdapter(AdPlatform platform);
    void HandleAdShowed(IInterstitialAdAdapter* adapter, std::string placement);
    void HandleAdShowFailed(IInterstitialAdAdapter* adapter);
    void HandleAdClosed(IInterstitialAdAdapter* adapter);
    void HandleAdClicked(IInterstitialAdAdapter* adapter);
    // A close (success) or a show failure: the time is kept, the caller hears, the adapter reloads.
    void EndShow(IInterstitialAdAdapter* adapter, bool success);
    void Finish(bool success);

    static engine::Ref<TRXInterstitialAd> s_instance;
    bool _isInitialized = false;
    std::function<void(bool)> _onAdShowFinished;
};

} // namespace RerozevavFoundation::Ads
