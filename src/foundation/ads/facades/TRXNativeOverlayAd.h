#pragma once
// The native-overlay facade: a component of the foundation's root with an appearance stack (no
// facade-wide flag) over one adapter of the second network, made on first use whatever the settings
// say. Load failures are left to the adapter, which loads again on the next show. The height of the
// rendered template is published through OnHeightInPixelsChanged. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/ads/contracts/INativeOverlayAdAdapter.h"
#include "foundation/ads/facades/AdAdapterCycle.h"
#include "foundation/ads/facades/AdAppearanceStack.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXNativeOverlayAd : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The facade created last, or null once it is gone.
    static TRXNativeOverlayAd* Instance() { return s_instance.Get(); }

    void PushAdAppearance(engine::SceneObject* ownerObject, AdPosition position, NativeOverlaySize size,
                          engine::Color ctaBackgroundColor, engine::Color ctaTextColor, bool show,
                          const std::string& placement);
    void PopAdAppearance(engine::SceneObject* ownerObject);
    // Shows or hides the overlay as the top appearance says.
    void UpdateAdAppearance();

    void Show(AdPosition appearancePosition, NativeOverlaySize appearanceSize,
              engine::Color appearanceCtaBackgroundColor, engine::Color appearanceCtaTextColor,
              const std::string& placement);
    void Hide();

    // 0 until an ad has loaded.
    float HeightInPixels() const { return _heightInPixels; }
    engine::Event<> OnHeightInPixelsChanged;

    // The adapter in use, or null before the first use.
    INativeOverlayAdAdapter* CurrentAdapter() const { return _adAdapters.Current(); }
    const AdAppearanceStack& AdAppearances() const { return _adAppearances; }

protected:
    void OnCreate() override;

private:
    void InitIfNeed();
    void HandleAdLoaded(INativeOverlayAdAdapter* adapter);
    void HandleAdShowed(INativeOverlayAdAdapter* adapter, std::string placement);
    void HandleAdClicked(INativeOverlayAdAdapter* adapter);

    static engine::Ref<TRXNativeOverlayAd> s_instance;
    AdAppearanceStack _adAppearances;
    AdAdapterCycle<INativeOverlayAdAdapter> _adAdapters;
    bool _isInitialized = false;
    float _heightInPixels = 0.0f;
};

} // namespace RerozevavFoundation::Ads
