#pragma once
// The icon audio-ad facade. No network offers an icon audio adapter in this build, so its list stays
// empty: nothing is ever loaded and showing does nothing. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/ads/contracts/IIconAudioAdAdapter.h"
#include "foundation/ads/facades/AdAdapterCycle.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXIconAudioAd : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The facade created last, or null once it is gone.
    static TRXIconAudioAd* Instance() { return s_instance.Get(); }

    // Makes the adapter list once.
    void Init();
    // Whether any adapter holds an ad.
    bool IsLoaded() const;
    void LinkToRectTransform(AdPosition position, engine::RectTransform* rect, engine::Canvas* canvas);
    void Show();

    // The adapter in use, or null while there is none.
    IIconAudioAdAdapter* CurrentAdapter() const { return _adAdapters.Current(); }
    bool IsInitialized() const { return _isInitialized; }

protected:
    void OnCreate() override;

private:
    static engine::Ref<TRXIconAudioAd> s_instance;
    bool _isInitialized = false;
    AdAdapterCycle<IIconAudioAdAdapter> _adAdapters;
};

} // namespace RerozevavFoundation::Ads
