#pragma once
// The banner placement of a screen: while enabled it holds an appearance on the banner facade's stack
// (pushed when enabled, popped when disabled), so the banner follows the most recently enabled screen.
// A placement with `_showOnEnabled` off, or enabled while the user is not eligible for ads, pushes an
// appearance that hides the banner. Main thread.

#include "engine/core/Component.h"
#include "foundation/ads/AdPosition.h"

#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowHideBannerController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    virtual bool ShouldShowBanner() const = 0;

    // The authored flag, whatever the eligibility guard says.
    bool ShowOnEnabled() const { return _showOnEnabled; }
    AdPosition Position() const { return _position; }
    const std::string& Placement() const { return _placement; }
    bool ActualShowOnEnabled() const;

    // Pushes this placement's appearance again with the current flag and guard.
    void UpdateBannerAppearance();
    // Removes every placement's appearance, which hides the banner until some placement pushes again.
    void ForceHideBanner();

protected:
    // Subclasses call these first.
    void OnEnable() override;
    void OnDisable() override;

    bool _showOnEnabled = true;
    AdPosition _position = AdPosition::Bottom;
    std::string _placement;
    bool _showCollapsible = false;

private:
    void Push();
    void PopSilently();
};

} // namespace RerozevavFoundation::Ads::Impl
