#pragma once
// What one placement controller asks of a banner, MREC or native overlay while it is enabled: where,
// whether it is to be seen, and for which placement. A facade keeps them on a stack and shows what
// the most recently pushed one asks for.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "foundation/ads/AdPoint.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/NativeOverlaySize.h"

#include <string>

namespace RerozevavFoundation::Ads {

struct AdAppearance {
    // Native overlay.
    AdAppearance(engine::SceneObject* owner, AdPosition pos, NativeOverlaySize overlaySize,
                 engine::Color ctaBackground, engine::Color ctaText, bool show)
        : ownerObject(owner), position(pos), size(overlaySize), ctaBackgroundColor(ctaBackground),
          ctaTextColor(ctaText), isShown(show) {}
    // Banner or MREC at a standard position.
    AdAppearance(engine::SceneObject* owner, AdPosition pos, bool show, bool showCollapsible)
        : ownerObject(owner), position(pos), isShown(show), showCollapsibleBanner(showCollapsible) {}
    // Banner or MREC at a custom point; the position is Custom.
    AdAppearance(engine::SceneObject* owner, AdPoint customPosition, bool show, bool showCollapsible)
        : ownerObject(owner), position(AdPosition::Custom), isShown(show),
          showCollapsibleBanner(showCollapsible), _customPosition(customPosition) {}

    // All zero unless the position is Custom.
    AdPoint CustomPosition() const { return _customPosition; }

    engine::Ref<engine::SceneObject> ownerObject; // the object of the controller that pushed it
    AdPosition position = AdPosition::Bottom;
    NativeOverlaySize size = NativeOverlaySize::Small; // native overlay only
    engine::Color ctaBackgroundColor;                  // native overlay only
    engine::Color ctaTextColor;                        // native overlay only
    bool isShown = false;                              // whether this appearance wants the ad visible
    bool showCollapsibleBanner = false;                // banner only
    std::string placement;                             // set by the facade right after construction

private:
    AdPoint _customPosition;
};

} // namespace RerozevavFoundation::Ads
