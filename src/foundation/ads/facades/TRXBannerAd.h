#pragma once
// The banner facade: a component of the foundation's root. Placement controllers push an appearance
// when they are enabled and pop it when they are disabled; the banner follows the top of that stack
// and one facade-wide flag, which every push and pop overwrites. The adapters, one per configured
// network, are built on the first show while the user is eligible for ads; when the shown one fails to
// load while showing and online, it is destroyed and the next network's banner is shown in its place.
// The banner's height is published through OnHeightInPixelsChanged. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/ads/contracts/IBannerAdAdapter.h"
#include "foundation/ads/facades/AdAdapterCycle.h"
#include "foundation/ads/facades/AdAppearanceStack.h"
#include "foundation/config/MediationPriority.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXBannerAd : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The facade created last, or null once it is gone.
    static TRXBannerAd* Instance() { return s_instance.Get(); }

    TRXBannerAd();

    // `show`: whether this appearance wants the banner; `shouldShow`: the facade-wide flag.
    void PushBannerAppearance(engine::SceneObject* ownerObject, AdPosition position, bool show,
                              bool shouldShow, bool showCollapsibleBanner, const std::string& placement);
    void PopBannerAppearance(engine::SceneObject* ownerObject, bool shouldShow);
    // As the pop, without updating the banner.
    void PopBannerAppearanceSilently(engine::SceneObject* ownerObject, bool shouldShow);
    // Removes every owner's appearance, which hides the banner.
    void ClearBannerAppearance();
    // Shows or hides the banner as the top appearance and the flag say.
    void UpdateBannerAppearance();

    void Show(AdPosition position, bool showCollapsibleBanner);
    void Hide();

    float HeightInPixels() const { return _heightInPixels; }
    // Raised when the height changes.
    engine::Event<> OnHeightInPixelsChanged;

    // The adapter in use, or null while there is none.
    IBannerAdAdapter* CurrentAdapter() const { return _adAdapters.Current(); }
    std::vector<Config::MediationPriority> MediationPriorities() const;

    bool IsInitialized() const { return _isInitialized; }
    bool IsShowing() const { return _isShowing; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    const AdAppearanceStack& AdAppearances() const { return _adAppearances; }
    // In mediation order; fixed once built.
    const std::vector<std::shared_ptr<IBannerAdAdapter>>& AdAdapters() const { return _adAdapters.All(); }

protected:
    void OnCreate() override;
    void OnAppPause(bool paused) override;

private:
    static std::shared_ptr<IBannerAdAdapter> CreateAdapter(AdPlatform platform);
    void Init();
    void SetHeightInPixels(float value);
    void HandleAdLoadFailed(IBannerAdAdapter* adapter);
    void HandleAdLoaded(IBannerAdAdapter* adapter);
    void HandleAdShowed(IBannerAdAdapter* adapter);
    void HandleAdClick(IBannerAdAdapter* adapter);
    void HandleCollapsibleShowed(IBannerAdAdapter* adapter);
    void HandleCollapsibleClick(IBannerAdAdapter* adapter);

    static engine::Ref<TRXBannerAd> s_instance;
    AdAdapterCycle<IBannerAdAdapter> _adAdapters;
    bool _isInitialized = false;
    AdAppearanceStack _adAppearances;
    bool _shouldShowBanner = false;
    bool _isShowing = false;
    AdPosition _lastPosition = AdPosition::Bottom;
    std::string _currentPlacement;
    float _heightInPixels = 0.0f;
};

} // namespace RerozevavFoundation::Ads
