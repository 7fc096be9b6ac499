#pragma once
// The MREC placement of a screen: while enabled it holds an appearance on the MREC facade's stack.
// When the same object carries a banner placement that shows at the same position, the MREC is placed
// next to the banner at a custom point (centred, `_neighboringPadding` units away from it) and follows
// every change of the banner's height. Main thread.

#include "engine/core/Component.h"
#include "foundation/ads/AdPoint.h"
#include "foundation/ads/AdPosition.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowHideMrecController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    virtual bool ShouldShowMrec() const = 0;

    bool ShowOnEnabled() const { return _showOnEnabled; }
    AdPosition Position() const { return _position; }
    bool ActualShowOnEnabled() const;

    void ForceHideMrec();
    void SetupMrecAppearance();
    void UpdateMrecAppearance();
    // The point next to the banner, in density-independent units, when the MREC goes there; else none.
    std::optional<AdPoint> NextToBannerPosition() const;

protected:
    void OnCreate() override;
    // Subclasses call these first.
    void OnEnable() override;
    void OnDisable() override;

    bool _showOnEnabled = true;
    AdPosition _position = AdPosition::Bottom;
    std::string _placement;
    std::int32_t _neighboringPadding = 10;
    float _scaleRatio = 1.0f; // the device scale, taken when created
};

} // namespace RerozevavFoundation::Ads::Impl
