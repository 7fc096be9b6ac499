#pragma once
// Stand-in for the bridge to the platform's Java classes: static fields and methods of named classes,
// runtime permissions and starting activities, driven by a DeviceScenario. Thread-safe; one device
// per process.

#include "sdk/platform/DeviceScenario.h"
#include "sdk/platform/Intent.h"
#include "sdk/platform/JavaClass.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class PlatformBridge {
public:
    static constexpr const char* VersionClass = "android.os.Build$VERSION";
    static constexpr const char* ApiLevelField = "SDK_INT";
    static constexpr const char* ReleaseField = "RELEASE";
    static constexpr const char* BuildClass = "android.os.Build";
    static constexpr const char* ManufacturerField = "MANUFACTURER";
    static constexpr const char* ModelField = "MODEL";

    // Replaces the device and forgets every request made so far.
    static void SetDevice(const DeviceScenario& device);
    // Back to the default device.
    static void Reset();
    // Uses DeviceScenario::FileName in `dataDir` when it is there; false when it is absent or bad
    // (the device is then left as it was).
    static bool LoadDevice(const std::filesystem::path& dataDir);

    // The static int field of a Java class; none, with an error, for a class or field the device lacks.
    static std::optional<int> GetStaticInt(const std::string& className, const std::string& fieldName);
    // Adds or changes a static int field of the device.
    static void SetStaticInt(const std::string& className, const std::string& fieldName, int value);
    // The static String field of a Java class; none, with an error, for a class or field the device
    // lacks.
    static std::optional<std::string> GetStaticString(const std::string& className,
                                                      const std::string& fieldName);

    // The class, or none with an error when the device lacks it (its plugin is not installed).
    static std::optional<JavaClass> FindClass(const std::string& className);
    // A static boolean method called without arguments; none, with an error, for a class or method
    // the device lacks. Every call is counted.
    static std::optional<bool> CallStaticBool(const std::string& className, const std::string& methodName);
    static int CallCount(const std::string& className, const std::string& methodName);
    // What the device-utility class's "isVpnActive" answers from now on.
    static void SetVpnActive(bool active);

    // Starts an activity from the app's current one. False, with the platform's message in `error`,
    // when no activity is in the foreground or none on the device handles the intent's action.
    static bool StartActivity(const Intent& intent, std::string* error = nullptr);
    // Every intent started so far, oldest first.
    static std::vector<Intent> StartedActivities();

    static bool HasPermission(const std::string& permission);
    // Asks the user unless the permission is granted already or was denied with "don't ask again"; the
    // answer comes later through the main-thread queue.
    static void RequestPermission(const std::string& permission,
                                  std::function<void(PermissionResult)> onMainThread);
    // How many times the user was actually asked for `permission`.
    static int PromptCount(const std::string& permission);
};

} // namespace sdk
