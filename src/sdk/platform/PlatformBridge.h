#pragma once
// Stand-in for the bridge to the platform's Java classes: static fields of named classes and runtime
// permissions, driven by a DeviceScenario. Thread-safe; one device per process.

#include "sdk/platform/DeviceScenario.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

class PlatformBridge {
public:
    static constexpr const char* VersionClass = "android.os.Build$VERSION";
    static constexpr const char* ApiLevelField = "SDK_INT";

    // Replaces the device and forgets every request made so far.
    static void SetDevice(const DeviceScenario& device);
    // Back to the default device.
    static void Reset();

    // The static int field of a Java class; none, with an error, for a class or field the device lacks.
    static std::optional<int> GetStaticInt(const std::string& className, const std::string& fieldName);
    // Adds or changes a static int field of the device.
    static void SetStaticInt(const std::string& className, const std::string& fieldName, int value);

    static bool HasPermission(const std::string& permission);
    // Asks the user unless the permission is granted already or was denied with "don't ask again"; the
    // answer comes later through the main-thread queue.
    static void RequestPermission(const std::string& permission,
                                  std::function<void(PermissionResult)> onMainThread);
    // How many times the user was actually asked for `permission`.
    static int PromptCount(const std::string& permission);
};

} // namespace sdk
