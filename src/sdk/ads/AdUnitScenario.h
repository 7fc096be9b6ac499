#pragma once
// What one ad unit of a network stand-in does, the part every network shares: whether and how fast its
// loads fill, the error a failed load reports, and how its full-screen ad behaves once shown. Each
// network's scenario adds its own value fields.

#include <string>

namespace engine {
class Registry;
}

namespace sdk {

struct AdUnitScenario {
    bool fill = true;                     // false: every load fails with the error below
    int failFirstLoads = 0;               // the unit's first loads that fail before `fill` applies
    double loadSeconds = 0.5;             // load latency, seconds of real time
    int errorCode = 3;                    // the code of a failed load
    std::string errorMessage = "No fill"; // its message
    bool showFails = false;               // showing the unit's full-screen ad fails
    double autoCloseSeconds = -1.0;       // the ad closes itself after this long; below 0: never
    double rewardAfterSeconds = 0.0;      // rewarded: on screen this long before closing earns it
    double clickAfterSeconds = -1.0;      // the user taps the shown ad after this long; below 0: never

    // Whether the load with this index (0 for the unit's first) fills.
    bool LoadFills(int loadIndex) const { return fill && loadIndex >= failFirstLoads; }

    // Registers the fields above, and the callback-thread names the scenarios share.
    static void Register(engine::Registry& r);
};

} // namespace sdk
