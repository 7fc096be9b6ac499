#pragma once
// An audio-ad adapter. No network adapter implements it in this build.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IBaseAdAdapter.h"

namespace RerozevavFoundation::Ads {

class IAudioAdAdapter : public IBaseAdAdapter {
public:
    virtual engine::SafeEvent<IAudioAdAdapter*>& OnAdLoaded() = 0;
    virtual engine::SafeEvent<IAudioAdAdapter*>& OnAdLoadFailed() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
};

} // namespace RerozevavFoundation::Ads
