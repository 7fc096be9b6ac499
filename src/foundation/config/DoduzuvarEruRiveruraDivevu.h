#pragma once
// The one way to the foundation's settings asset: loaded from the resources by name on first use and
// held. Main thread, though reads are safe from any thread.

#include "foundation/config/RerozevavAppSettings.h"

#include <functional>
#include <memory>

namespace RerozevavFoundation::Config {

class DoduzuvarEruRiveruraDivevu {
public:
    // The held settings, loaded when none is held; null when the asset is missing (the next access
    // tries again).
    static std::shared_ptr<const RerozevavAppSettings> AppSettings();
    // Loads the asset again and holds it.
    static void Init();
    // The load step itself: the asset named RerozevavConstants::REROZEVAV_APP_SETTINGS_NAME.
    static std::shared_ptr<const RerozevavAppSettings> LoadAppSettings();
    // Runs `change` on a copy of the held settings (loading them when none is held) and holds the
    // copy when it returns true; false when there is no asset or the change was refused. Readers that
    // already hold the settings keep an unchanged view of them. Main thread only.
    static bool ApplyChange(const std::function<bool(RerozevavAppSettings&)>& change);
    // Holds `settings` in place of the asset; for tests. Null drops the held one.
    static void SetAppSettings(std::shared_ptr<const RerozevavAppSettings> settings);
};

} // namespace RerozevavFoundation::Config
