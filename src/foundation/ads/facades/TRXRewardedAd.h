#pragma once
// The rewarded facade: the interstitial facade's machine plus the reward. A reward notice counts only
// for the ad this facade is showing, and each show starts without one; the close report comes one
// frame after the adapter's close, carrying whether the reward was earned. Main thread.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/ads/base/FullscreenAdFacade.h"
#include "foundation/ads/contracts/IRewardedAdAdapter.h"

#include <functional>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXRewardedAd : public FullscreenAdFacade<IRewardedAdAdapter> {
public:
    static void Register(engine::Registry& registry);
    static TRXRewardedAd* Instance() { return s_instance.Get(); }

    void Init();
    bool IsInitialized() const { return _isInitialized; }
    bool IsAdLoaded() const { return AnyAdapterLoadedForEligibleUser(); }
    std::vector<Config::MediationPriority> MediationPriorities() const override;

    // `onAdClosed(rewarded)` one frame after the ad has closed; `onAdShowFailed()` at once when nothing
    // was shown, or when the show failed; one of them, once. While an ad is on screen (until its close
    // report) a Show is refused at once (`onAdShowFailed()`) and the ad keeps reporting to its viewer.
    void Show(const std::string& placement, std::function<void()> onAdShowFailed,
              std::function<void(bool)> onAdClosed);

    // Raised after each successful adapter load.
    engine::Event<> OnAdReady;

protected:
    void OnCreate() override;
    void SubscribeShowEvents(IRewardedAdAdapter& adapter) override;
    void OnAdapterLoaded(IRewardedAdAdapter& adapter) override;

private:
    static std::shared_ptr<IRewardedAdAdapter> CreateAdapter(AdPlatform platform);
    void HandleAdShowed(IRewardedAdAdapter* adapter, std::string placement);
    void HandleAdShowFailed(IRewardedAdAdapter* adapter);
    void HandleAdRewardSuccess(IRewardedAdAdapter* adapter);
    void HandleAdClosed(IRewardedAdAdapter* adapter);
    void HandleAdClicked(IRewardedAdAdapter* adapter);
    engine::Sequence ReportCloseNextFrame(std::weak_ptr<IRewardedAdAdapter> adapter);
    void ReportShowFailed();

    static engine::Ref<TRXRewardedAd> s_instance;
    bool _isInitialized = false;
    std::function<void()> _onAdShowFailed;
    std::function<void(bool)> _onAdClosed;
    bool _isRewardSuccess = false;
    // The adapter whose ad is on screen; a reward notice from any other is ignored.
    IRewardedAdAdapter* _showingAdapter = nullptr;
};

} // namespace RerozevavFoundation::Ads
