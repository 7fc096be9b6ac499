#pragma once
// An audio ad drawn as an icon linked to an interface rectangle. No network adapter implements it in
// this build.

#include "foundation/ads/AdPosition.h"
#include "foundation/ads/contracts/IAudioAdAdapter.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace RerozevavFoundation::Ads {

class IIconAudioAdAdapter : public IAudioAdAdapter {
public:
    virtual void LinkToRectTransform(AdPosition position, engine::RectTransform* rect,
                                     engine::Canvas* canvas) = 0;
};

} // namespace RerozevavFoundation::Ads
