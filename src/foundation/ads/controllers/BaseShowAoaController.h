#pragma once
// The app-open placement: ShowIfAvailable shows an app-open ad only when the subclass wants one, no
// full-screen ad is on screen or closed within the last 3 seconds, and the user is eligible for ads.
// The caller hears back through `_onAdClosed` exactly once per call: after the ad, or at once when none
// is shown. Main thread.

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowAoaController : public engine::Component {
public:
    // Seconds that must lie between any full-screen ad's close and an app-open ad.
    static constexpr std::int64_t MinSecondsSinceLastFullscreenAd = 3;

    static void Register(engine::Registry& registry);

    const std::string& Placement() const { return _placement; }
    void SetPlacement(const std::string& placement) { _placement = placement; }
    engine::UiEvent<>& OnAdClosed() { return _onAdClosed; }

    virtual bool ShouldShowAoa() const = 0;

    void ShowIfAvailable();
    void InvokeOnAdClosed();

protected:
    std::string _placement;
    engine::UiEvent<> _onAdClosed;

private:
    bool MayShowNow() const;
};

} // namespace RerozevavFoundation::Ads::Impl
