#pragma once
// The foundation's root, on the boot object of the loading scene. When created it points the stand-in
// services at the data folder, assembles the foundation's per-app components on its own object, stamps
// the first app open, keeps its object across scene loads, applies the cached dynamic ad-unit ids and
// refreshes them from the web when the last download is more than an hour old. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Registry;
}

namespace RerozevavFoundation {

class RerozevavSDK : public engine::Component {
public:
    static constexpr float RuntimeDataTimeoutSeconds = 3.0f;
    static constexpr double RefreshAfterHours = 1.0;

    static void Register(engine::Registry& registry);

    // False while a refresh of the dynamic ids runs; true once start-up found none was needed or the
    // refresh ended.
    static bool IsRuntimeApiLoaded() { return _isRuntimeApiLoaded; }

protected:
    void OnCreate() override;

private:
    void Init();
    engine::Sequence RefreshDynamicIds();

    static bool _isRuntimeApiLoaded;
    // The root that did the start-up; a later one removes itself.
    static engine::Ref<RerozevavSDK> s_root;
};

} // namespace RerozevavFoundation
