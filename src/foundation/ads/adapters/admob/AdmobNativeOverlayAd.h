#pragma once
// The second network's native-overlay adapter, made with std::make_shared: a native ad that the SDK
// draws from its "small" or "medium" template. The first show loads an ad; a loaded ad is rendered
// when a show is wanted, shown again as it is while the position, size and colours stay the same, and
// replaced on the next show once it has been rendered longer than the remote refresh interval ago.
// The load's answer and the ad's notices reach the main thread through the dispatcher, where the ad is
// kept and rendered; OnAdRendered is raised from the render itself.

#include "engine/core/Subscriptions.h"
#include "engine/math/Math.h"
#include "foundation/ads/base/BaseNativeOverlayAdAdapter.h"
#include "sdk/secondnetwork/SecondNetworkNativeOverlayAd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RerozevavFoundation::Ads {

class AdmobNativeOverlayAd : public BaseNativeOverlayAdAdapter,
                             public std::enable_shared_from_this<AdmobNativeOverlayAd> {
public:
    ~AdmobNativeOverlayAd() override;

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Admob; }
    void Show(AdPosition position, NativeOverlaySize size, engine::Color ctaBackgroundColor,
              engine::Color ctaTextColor, const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

    // Kept for the callers; the adapter does not use it.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // The held ad, or null.
    std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> NativeOverlayAd() const { return _nativeOverlayAd; }
    bool IsAdLoading() const { return _isAdLoading; }
    bool IsAdRendered() const { return _isAdRendered; }

private:
    static std::string UnitId();
    void LoadAd();
    void HandleLoadCompleted(std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> ad,
                             const std::optional<sdk::SecondNetworkAdError>& error);
    void RenderNativeOverlayAd(AdPosition position, NativeOverlaySize size, engine::Color ctaBackgroundColor,
                               engine::Color ctaTextColor);
    void ForgetAd();

    bool _isAdLoading = false;
    std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> _nativeOverlayAd;
    // Declared after the SDK object whose notices they are, so they go first.
    engine::Subscriptions _notices;
    std::int64_t _nativeOverlayLastLoadedTimestamp = 0;
    bool _isShowing = false;
    AdPosition _currentPosition = AdPosition::Bottom;
    bool _isAdRendered = false;
    NativeOverlaySize _currentAdSize = NativeOverlaySize::Small;
    engine::Color _currentCtaBackgroundColor;
    engine::Color _currentCtaTextColor;
    int _priority = 0;
};

} // namespace RerozevavFoundation::Ads
