#pragma once
// A panel that plays a promoted app's video with its title and a call-to-action text. It asks the
// cross-promotion manager for an ad a frame after it starts, reports one impression while it is
// shown, and on a tap of its call-to-action button reports a click and opens the ad's tracking
// address. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "foundation/crosspromotion/TRXAd.h"

#include <optional>
#include <string>

namespace engine {
class Registry;
class Text;
class VideoPlayer;
} // namespace engine

namespace RerozevavFoundation::CrossPromotion {

class TRXVideoAdController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    // Bound to the call-to-action button in the template.
    void OnCtaClick();
    // At most once per panel.
    void ReportImpression();
    void OnAdRequestCompleted(const TRXAd& ad);

    const std::optional<TRXAd>& Ad() const { return _ad; }
    const std::string& Placement() const { return _placement; }
    bool VideoLoaded() const { return _videoLoaded; }
    bool IsPresenting() const { return _isPresenting; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence RequestAdNextFrame();
    void PlayAndReport();

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtCta;
    std::string _placement = "default";

    bool _videoLoaded = false;
    std::optional<TRXAd> _ad;
    bool _isPresenting = false;
    bool _impressionReported = false;
};

} // namespace RerozevavFoundation::CrossPromotion
