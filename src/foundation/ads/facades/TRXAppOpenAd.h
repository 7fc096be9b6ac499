#pragma once
// The app-open facade: a component of the foundation's root. Init waits (a little over 3 seconds of
// frames at most) for remote configuration, whose switches decide which networks it builds, then keeps
// their adapters loaded and shows the best-valued loaded ad at once. The loading screen polls
// IsAdLoaded and LastLoadFailed; only the app-open placement controller shows through it. Main thread.

#include "engine/core/Ref.h"
#include "foundation/ads/base/FullscreenAdFacade.h"
#include "foundation/ads/contracts/IAppOpenAdAdapter.h"

#include <functional>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXAppOpenAd : public FullscreenAdFacade<IAppOpenAdAdapter> {
public:
    static constexpr float RemoteConfigWaitSeconds = 3.0f;

    static void Register(engine::Registry& registry);
    static TRXAppOpenAd* Instance() { return s_instance.Get(); }

    // Starts the delayed build of the adapters; refused while the user is not eligible for ads.
    void Init();
    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializing() const { return _isInitializing; }
    // Whether any adapter holds an ad; the eligibility guard is not asked.
    bool IsAdLoaded() const { return AnyAdapterLoaded(); }
    // Every adapter has failed a load at least as often as there are adapters (never with none).
    bool LastLoadFailed() const;
    int LoadFailedCount() const { return _loadFailedCount; }
    std::vector<Config::MediationPriority> MediationPriorities() const override;

    // `onAdShowFinished()` once: after the ad closed or failed to show, or at once when none was chosen.
    // While an ad is on screen a Show is refused at once (`onAdShowFinished()`) and the ad keeps
    // reporting to the caller that showed it.
    void Show(const std::string& placement, std::function<void()> onAdShowFinished);

protected:
    void OnCreate() override;
    void SubscribeShowEvents(IAppOpenAdAdapter& adapter) override;
    void OnAdapterLoadFailed(IAppOpenAdAdapter& adapter) override;

private:
    static std::shared_ptr<IAppOpenAdAdapter> CreateAdapter(AdPlatform platform);
    static bool ReloadAfterShow();
    // The used adapter lets its ad go, and loads the next one when ReloadAfterShow says so.
    static void ReleaseAfterShow(const std::shared_ptr<IAppOpenAdAdapter>& adapter);
    engine::Sequence BuildAdapters();
    void HandleAdShowed(IAppOpenAdAdapter* adapter, std::string placement);
    void HandleAdShowFailed(IAppOpenAdAdapter* adapter);
    void HandleAdClosed(IAppOpenAdAdapter* adapter);
    void HandleAdClicked(IAppOpenAdAdapter* adapter);
    void Finish();

    static engine::Ref<TRXAppOpenAd> s_instance;
    bool _isInitialized = false;
    bool _isInitializing = false;
    std::function<void()> _onAdShowFinished;
    int _loadFailedCount = 0;
};

} // namespace RerozevavFoundation::Ads
