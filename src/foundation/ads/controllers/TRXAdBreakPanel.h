#pragma once
// The overlay that announces an interstitial for a moment before it shows. It sits at the root of one
// of two authored templates, picked by the screen's orientation when the panel is first made; later
// shows reuse that panel, and one lost with its scene is made again. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class TRXAdBreakPanel : public engine::Component {
public:
    static constexpr const char* TEMPLATE_AD_BREAK_PORTRAIT = "Prefabs/TRXAdBreakPortrait";
    static constexpr const char* TEMPLATE_AD_BREAK_LANDSCAPE = "Prefabs/TRXAdBreakLandscape";

    static void Register(engine::Registry& registry);

    // Makes the panel visible, creating it on first use.
    static void Show();
    // Hides the panel when it exists.
    static void Hide();
    // The live panel, or null.
    static TRXAdBreakPanel* Instance() { return s_Instance.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Ref<TRXAdBreakPanel> s_Instance;
};

} // namespace RerozevavFoundation::Ads
