#pragma once
// The second network's MREC adapter, made with std::make_shared. Shown at another position or point
// than the one loaded, the view is destroyed and made again there. The SDK's notices reach the main
// thread through the dispatcher; those of a view already replaced are dropped, its paid value aside.

#include "engine/core/Subscriptions.h"
#include "foundation/ads/base/BaseMrecAdAdapter.h"
#include "sdk/secondnetwork/SecondNetworkBannerView.h"

#include <memory>
#include <string>

namespace RerozevavFoundation::Ads {

class AdmobMrecAd : public BaseMrecAdAdapter, public std::enable_shared_from_this<AdmobMrecAd> {
public:
    ~AdmobMrecAd() override;

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Admob; }
    // CenterLeft and CenterRight are placed a quarter of the screen width off the centre, halfway down.
    void Load(AdPosition position) override;
    void Load(AdPoint customPosition) override;
    void Show(AdPosition position, const std::string& placement) override;
    void Show(AdPoint customPosition, const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

    // The SDK's view, or null while none is loaded.
    std::shared_ptr<sdk::SecondNetworkBannerView> MrecBannerView() const { return _mrecBannerView; }

private:
    static std::string UnitId();
    void Listen(std::shared_ptr<sdk::SecondNetworkBannerView> view);
    void Start(std::shared_ptr<sdk::SecondNetworkBannerView> view);

    std::shared_ptr<sdk::SecondNetworkBannerView> _mrecBannerView;
    // Declared after the SDK object whose notices they are, so they go first.
    engine::Subscriptions _notices;
};

} // namespace RerozevavFoundation::Ads
