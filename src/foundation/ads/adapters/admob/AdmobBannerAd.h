#pragma once
// The second network's banner adapter, made with std::make_shared. It asks for collapsible banners
// (at most one new request every 30 seconds, never on the very first load) and refreshes itself: after
// every impression or load failure one refresh is pending for the remote interval, counted in unscaled
// frame time on the main thread, and reloads the banner if it is still shown and the app is not paused
// then. A reload, a destroy or a newer refresh cancels a pending one. The SDK's notices reach the main
// thread through the dispatcher; those of a view already replaced are dropped, its paid value aside.

#include "engine/core/Sequence.h"
#include "engine/core/Subscriptions.h"
#include "foundation/ads/base/BaseBannerAdAdapter.h"
#include "foundation/ads/contracts/ICollapsibleBanner.h"
#include "foundation/ads/contracts/IManualRefreshBanner.h"
#include "sdk/secondnetwork/SecondNetworkBannerView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace RerozevavFoundation::Ads {

class AdmobBannerAd : public BaseBannerAdAdapter,
                      public ICollapsibleBanner,
                      public IManualRefreshBanner,
                      public std::enable_shared_from_this<AdmobBannerAd> {
public:
    // Seconds: the loaded banner must be older than this before a new collapsible request reloads it.
    static constexpr std::int64_t MIN_TIME_BETWEEN_BANNER_REFRESH = 5;
    // Seconds since the last collapsible request before a show asks for a new one.
    static constexpr std::int64_t COLLAPSIBLE_REQUEST_INTERVAL = 30;

    ~AdmobBannerAd() override;

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Admob; }
    void Load(AdPosition position) override;
    void Show(AdPosition position) override;
    void Show(AdPosition position, bool showCollapsibleBanner) override;
    void Show(AdPosition position, bool showCollapsibleBanner, bool forceReload) override;
    void Hide() override;
    void Destroy() override;

    void PauseAutoRefresh() override;
    void ResumeAutoRefresh() override;

    engine::SafeEvent<IBannerAdAdapter*>& OnCollapsibleShowed() override { return _onCollapsibleShowed; }
    engine::SafeEvent<IBannerAdAdapter*>& OnCollapsibleClick() override { return _onCollapsibleClick; }

    // The SDK's view, or null while none is loaded.
    std::shared_ptr<sdk::SecondNetworkBannerView> BannerView() const { return _bannerView; }
    bool IsRefreshPending() const { return _keepRefreshingBanner; }
    int LoadCount() const { return _loadCount; }

private:
    static std::string UnitId();
    void ListenTo(const std::shared_ptr<sdk::SecondNetworkBannerView>& view);
    void HandleLoaded();
    void HandleLoadFailed();
    void HandleImpression();
    void HandleClicked();
    void ScheduleRefresh(double seconds);
    bool IsRefreshCurrent(std::uint64_t generation) const {
        return _keepRefreshingBanner && generation == _refreshGeneration;
    }
    static engine::Sequence RefreshAfter(std::weak_ptr<AdmobBannerAd> weak, std::uint64_t generation,
                                         double seconds);

    std::shared_ptr<sdk::SecondNetworkBannerView> _bannerView;
    // Declared after the SDK object whose notices they are, so they go first.
    engine::Subscriptions _notices;
    bool _keepRefreshingBanner = false;
    // Names the pending refresh, so an older one still waiting cannot act for a newer one.
    std::uint64_t _refreshGeneration = 0;
    int _loadCount = 0;
    std::int64_t _lastCollapsibleTimestamp = 0;
    std::string _currentCollapsibleUUID;
    std::string _lastCollapsibleUUID;
    std::int64_t _lastAdLoaded = 0;
    bool _currentShowCollapsible = false;
    bool _isAppPausing = false;
    engine::SafeEvent<IBannerAdAdapter*> _onCollapsibleShowed;
    engine::SafeEvent<IBannerAdAdapter*> _onCollapsibleClick;
};

} // namespace RerozevavFoundation::Ads
