#pragma once
// The MREC facade: a component of the foundation's root with an appearance stack and a facade-wide
// flag as the banner's. An MREC is shown at a standard position or at a custom point in
// density-independent units. The adapters, one per configured network, are built on the first show;
// when the shown one fails to load while showing and online, it is destroyed and the next network's
// MREC is shown at the last position. The height only grows during a run and is published through
// OnHeightInPixelsChanged. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/ads/contracts/IMrecAdAdapter.h"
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

class TRXMrecAd : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The facade created last, or null once it is gone.
    static TRXMrecAd* Instance() { return s_instance.Get(); }

    TRXMrecAd();

    // `show`: whether this appearance wants the MREC; `shouldShow`: the facade-wide flag.
    void PushMrecAppearance(engine::SceneObject* ownerObject, AdPosition position, bool show, bool shouldShow,
                            const std::string& placement);
    void PushMrecAppearance(engine::SceneObject* ownerObject, AdPoint customPosition, bool show,
                            bool shouldShow, const std::string& placement);
    void PopMrecAppearance(engine::SceneObject* ownerObject, bool shouldShow);
    // As the pop, without updating the MREC.
    void PopMrecAppearanceSilently(engine::SceneObject* ownerObject, bool shouldShow);
    // Removes every owner's appearance, which hides the MREC.
    void ClearMrecAppearance();
    // Shows or hides the MREC as the top appearance and the flag say.
    void UpdateMrecAppearance();

    void Show(AdPosition position);
    void Show(AdPoint customPosition);
    void Hide();

    float WidthInPixels() const { return _widthInPixels; }
    float HeightInPixels() const { return _heightInPixels; }
    // Raised when the height grows.
    engine::Event<> OnHeightInPixelsChanged;

    // The adapter in use, or null while there is none.
    IMrecAdAdapter* CurrentAdapter() const { return _adAdapters.Current(); }
    std::vector<Config::MediationPriority> MediationPriorities() const;

    bool IsShowing() const { return _isShowing; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    const AdAppearanceStack& MrecAppearances() const { return _mrecAppearances; }
    // In mediation order; fixed once built.
    const std::vector<std::shared_ptr<IMrecAdAdapter>>& AdAdapters() const { return _adAdapters.All(); }

protected:
    void OnCreate() override;

private:
    static std::shared_ptr<IMrecAdAdapter> CreateAdapter(AdPlatform platform);
    void InitIfNeed();
    // The current adapter shown at the last position, standard or custom.
    void ShowAtLastPosition(IMrecAdAdapter& adapter);
    void HandleAdLoadFailed(IMrecAdAdapter* adapter);
    void HandleAdLoaded(IMrecAdAdapter* adapter);
    void HandleAdShowed(IMrecAdAdapter* adapter, std::string placement);
    void HandleAdClick(IMrecAdAdapter* adapter);

    static engine::Ref<TRXMrecAd> s_instance;
    bool _isInitialized = false;
    AdAdapterCycle<IMrecAdAdapter> _adAdapters;
    AdAppearanceStack _mrecAppearances;
    bool _shouldShowMrec = false;
    float _heightInPixels = 0.0f;
    float _widthInPixels = 0.0f;
    bool _isShowing = false;
    AdPosition _lastPosition = AdPosition::Bottom;
    AdPoint _lastCustomPosition;
    std::string _currentPlacement;
};

} // namespace RerozevavFoundation::Ads
