#pragma once
// The native-overlay placement of a screen: while enabled it holds an appearance on the overlay
// facade's stack with its position, template size and call-to-action colours. Main thread.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/NativeOverlaySize.h"

#include <cstdint>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowNativeOverlayController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    virtual bool ShouldShowNativeOverlay() const = 0;

    bool ActualShowOnEnabled() const;
    Ads::NativeOverlaySize NativeOverlaySize() const { return _size; }
    // Pixels the overlay is expected to take: the device scale times 400 (medium) or 100 (small).
    std::int32_t EstimatedHeight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool _showOnEnabled = true;
    AdPosition _position = AdPosition::Bottom;
    std::string _placement;
    Ads::NativeOverlaySize _size = Ads::NativeOverlaySize::Small;
    engine::Color _ctaBackgroundColor{0.29f, 0.76f, 0.17f, 1.0f};
    engine::Color _ctaTextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace RerozevavFoundation::Ads::Impl
