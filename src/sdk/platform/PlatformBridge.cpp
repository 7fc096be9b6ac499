/*
 * Plays the device's platform in memory: static fields, classes, permissions and activity starts
 * are answered from one process-wide Device filled from a DeviceScenario. Setting a device
 * replaces all of its state, including counts and recorded starts. The static functions reach it
 * through TheDevice and lock its mutex while they use it; permission answers go back through the
 * main thread's queue after the lock is released.
 */
#include "sdk/platform/PlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/web/Web.h"
#include "sdk/platform/DeviceUtility.h"

#include <map>
#include <mutex>
#include <utility>

namespace sdk {

namespace {

// The scenario is kept as given, while the other members hold what changes during the run, such as
// permissions granted by an answer. The mutex is not recursive, so code that holds it must not
// call the bridge's locking functions.
struct Device {
    std::mutex mutex;
    DeviceScenario scenario;
    // Keyed by class name, then field name.
    std::map<std::pair<std::string, std::string>, int> staticInts;
    std::map<std::pair<std::string, std::string>, std::string> staticStrings;
    std::set<std::string> granted;
    // Permissions answered with DeniedDontAskAgain; later requests for them show no prompt.
    std::set<std::string> neverAskAgain;
    std::map<std::string, int> prompts;
    bool vpnActive = false;
    std::map<std::pair<std::string, std::string>, int> calls;
    std::vector<Intent> started;

    // Runs without the lock, as no other thread can reach the object yet. The default scenario is
    // not offline, so reachability is left alone.
    Device() { Apply({}); }
    // Apart from the constructor, callers hold the mutex. Reachability is touched only when the
    // new device is offline or the old one was; going from one online device to another leaves it
    // as it is.
    void Apply(const DeviceScenario& next) {
        // A device forced offline reports no network; once it is replaced the machine answers again.
        if (next.offline)
            engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
        else if (scenario.offline)
            engine::Web::SetReachability(std::nullopt);
        // Must follow the check above, which needs the outgoing device's offline flag.
        scenario = next;
        staticInts.clear();
        staticInts[{PlatformBridge::VersionClass, PlatformBridge::ApiLevelField}] = next.apiLevel;
        staticStrings.clear();
        staticStrings[{PlatformBridge::VersionClass, PlatformBridge::ReleaseField}] = next.osRelease;
        staticStrings[{PlatformBridge::BuildClass, PlatformBridge::ManufacturerField}] = next.manufacturer;
        staticStrings[{PlatformBridge::BuildClass, PlatformBridge::ModelField}] = next.model;
        // A copy, so grants made during the run do not alter the scenario.
        granted = next.grantedPermissions;
        neverAskAgain.clear();
        prompts.clear();
        vpnActive = next.vpnActive;
        calls.clear();
        started.clear();
    }
    // The device-utility class exists only by its flag. Any other class exists when at least one
    // static field is stored under its name, so SetStaticInt on a new class also makes FindClass
    // succeed.
    bool HasClass(const std::string& className) const {
        if (className == DeviceUtility::ClassName) return scenario.deviceUtilityInstalled;
        for (const auto& [key, value] : staticInts)
            if (key.first == className) return true;
        for (const auto& [key, value] : staticStrings)
            if (key.first == className) return true;
        return false;
    }
};

// Creates the device on first use and registers its reset once. The reset takes the lock itself,
// so it must not run while the mutex is held.
Device& TheDevice() {
    static Device device;
    static const bool registered = (engine::StaticState::AddReset("sdk.PlatformBridge",
                                                                  [] {
                                                                      std::lock_guard lock(device.mutex);
                                                                      device.Apply({});
                                                                  }),
                                    true);
    (void)registered;
    return device;
}

} // namespace

void PlatformBridge::SetDevice(const DeviceScenario& device) {
    std::lock_guard lock(TheDevice().mutex);
    TheDevice().Apply(device);
}

void PlatformBridge::Reset() {
    SetDevice({});
}

std::optional<int> PlatformBridge::GetStaticInt(const std::string& className, const std::string& fieldName) {
    std::lock_guard lock(TheDevice().mutex);
    const auto& fields = TheDevice().staticInts;
    if (const auto it = fields.find({className, fieldName}); it != fields.end()) return it->second;
    engine::Log::Error("Platform bridge: no static int field ", fieldName, " in class ", className);
    return std::nullopt;
}

void PlatformBridge::SetStaticInt(const std::string& className, const std::string& fieldName, int value) {
    std::lock_guard lock(TheDevice().mutex);
    // Adds the field when it is absent; the next SetDevice drops it.
    TheDevice().staticInts[{className, fieldName}] = value;
}

std::optional<std::string> PlatformBridge::GetStaticString(const std::string& className,
                                                           const std::string& fieldName) {
    std::lock_guard lock(TheDevice().mutex);
    const auto& fields = TheDevice().staticStrings;
    if (const auto it = fields.find({className, fieldName}); it != fields.end()) return it->second;
    engine::Log::Error("Platform bridge: no static String field ", fieldName, " in class ", className);
    return std::nullopt;
}

bool PlatformBridge::LoadDevice(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / DeviceScenario::FileName;
    std::error_code ec;
    // A missing file and a bad one both return false, and the current device stays in place.
    if (!std::filesystem::exists(path, ec)) return false;
    // Read into a local first, so the device is replaced only after the whole file has loaded.
    DeviceScenario device;
    if (!DeviceScenario::LoadFile(path, device)) return false;
    SetDevice(device);
    return true;
}

std::optional<JavaClass> PlatformBridge::FindClass(const std::string& className) {
    std::lock_guard lock(TheDevice().mutex);
    if (TheDevice().HasClass(className)) return JavaClass(className);
    engine::Log::Error("Platform bridge: class not found: ", className);
    return std::nullopt;
}

std::optional<bool> PlatformBridge::CallStaticBool(const std::string& className,
                                                   const std::string& methodName) {
    std::lock_guard lock(TheDevice().mutex);
    Device& device = TheDevice();
    // Counted before the lookup, so calls to a missing class or method are included.
    ++device.calls[{className, methodName}];
    if (!device.HasClass(className)) {
        engine::Log::Error("Platform bridge: class not found: ", className);
        return std::nullopt;
    }
    if (className == DeviceUtility::ClassName && methodName == DeviceUtility::IsVpnActiveMethod)
        return device.vpnActive;
    engine::Log::Error("Platform bridge: no static method ", methodName, "()Z in class ", className);
    return std::nullopt;
}

int PlatformBridge::CallCount(const std::string& className, const std::string& methodName) {
    std::lock_guard lock(TheDevice().mutex);
    const auto& calls = TheDevice().calls;
    const auto it = calls.find({className, methodName});
    // A pair that was never called has no entry and counts as 0.
    return it == calls.end() ? 0 : it->second;
}

void PlatformBridge::SetVpnActive(bool active) {
    std::lock_guard lock(TheDevice().mutex);
    // Changes the running state only; the scenario keeps its start value, and the call counts are
    // untouched.
    TheDevice().vpnActive = active;
}

bool PlatformBridge::StartActivity(const Intent& intent, std::string* error) {
    std::lock_guard lock(TheDevice().mutex);
    Device& device = TheDevice();
    // Stays empty when the start succeeds. The missing activity is checked first, so it is the
    // reason reported when both apply.
    std::string failure;
    if (!device.scenario.hasActivity)
        failure = "no current activity to start from";
    else if (device.scenario.unhandledActions.contains(intent.action))
        failure = "No Activity found to handle Intent { act=" + intent.action + " dat=" + intent.data + " }";
    if (failure.empty()) {
        // Only successful starts are recorded, in the order they were made.
        device.started.push_back(intent);
        return true;
    }
    // Written only on failure; on success the caller's string keeps its old content.
    if (error) *error = failure;
    return false;
}

std::vector<Intent> PlatformBridge::StartedActivities() {
    std::lock_guard lock(TheDevice().mutex);
    // Returns a copy, so the caller can read it without the lock.
    return TheDevice().started;
}

bool PlatformBridge::HasPermission(const std::string& permission) {
    std::lock_guard lock(TheDevice().mutex);
    return TheDevice().granted.contains(permission);
}

// Settles the answer under the lock and then posts it, so HasPermission can already be true before
// the callback runs. With the answer Denied, two requests prompt twice and the count is 2; with
// DeniedDontAskAgain, the second is answered from neverAskAgain and the count stays 1.
void PlatformBridge::RequestPermission(const std::string& permission,
                                       std::function<void(PermissionResult)> onMainThread) {
    PermissionResult answer = PermissionResult::Granted;
    {
        std::lock_guard lock(TheDevice().mutex);
        Device& device = TheDevice();
        if (device.granted.contains(permission)) {
            answer = PermissionResult::Granted;
        } else if (device.neverAskAgain.contains(permission)) {
            // The platform answers at once without showing anything.
            answer = PermissionResult::DeniedDontAskAgain;
        } else {
            // Only this branch stands for a prompt shown to the user, so requests that are already
            // settled do not raise PromptCount.
            ++device.prompts[permission];
            const auto it = device.scenario.answers.find(permission);
            answer = it != device.scenario.answers.end() ? it->second : device.scenario.defaultAnswer;
            // A plain Denied is stored in neither set, which is why the next request asks again.
            if (answer == PermissionResult::Granted) device.granted.insert(permission);
            if (answer == PermissionResult::DeniedDontAskAgain) device.neverAskAgain.insert(permission);
        }
    }
    // Posted outside the lock, since the callback may call the bridge again. Without a callback
    // the answer still takes effect.
    if (onMainThread)
        engine::MainThread::Post([onMainThread = std::move(onMainThread), answer] { onMainThread(answer); });
}

int PlatformBridge::PromptCount(const std::string& permission) {
    std::lock_guard lock(TheDevice().mutex);
    const auto& prompts = TheDevice().prompts;
    const auto it = prompts.find(permission);
    return it == prompts.end() ? 0 : it->second;
}

} // namespace sdk
