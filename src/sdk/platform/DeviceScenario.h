#pragma once
// The device the platform bridge pretends to be: its API level, how the user answers permission
// requests, what the device-utility class reports, which activities can be started, and whether it
// is offline. Set in code by tests, or read from "device_scenario.json" in the data directory, for
// example {"apiLevel": 33, "osRelease": "13", "model": "SM-A536B", "vpnActive": true, "offline": true,
// "answers": {"android.permission.POST_NOTIFICATIONS": "Denied"}}.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

enum class PermissionResult { Granted, Denied, DeniedDontAskAgain };

struct DeviceScenario {
    static constexpr const char* FileName = "device_scenario.json";

    int apiLevel = 34;                                          // "SDK_INT" of "android.os.Build$VERSION"
    std::string osRelease = "14";                               // "RELEASE" of "android.os.Build$VERSION"
    std::string manufacturer = "Google";                        // "MANUFACTURER" of "android.os.Build"
    std::string model = "Pixel 8";                              // "MODEL" of "android.os.Build"
    std::set<std::string> grantedPermissions;                   // granted before the run starts
    std::map<std::string, PermissionResult> answers;            // the user's answer per permission when asked
    PermissionResult defaultAnswer = PermissionResult::Granted; // for permissions without an answer
    bool deviceUtilityInstalled = true; // the platform plugin that brings the device-utility class
    bool vpnActive = false;             // what the device-utility class's "isVpnActive" answers at start
    bool hasActivity = true;            // the app's activity runs in the foreground
    bool offline = false; // the device reports no network (Web::Reachability), whatever the machine has
    std::set<std::string> unhandledActions; // intent actions that no activity on the device handles

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, DeviceScenario& out);
    static bool LoadFile(const std::filesystem::path& path, DeviceScenario& out);
};

} // namespace sdk
