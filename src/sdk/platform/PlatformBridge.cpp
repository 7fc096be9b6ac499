#include "sdk/platform/PlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"

#include <map>
#include <mutex>
#include <utility>

namespace sdk {

namespace {

struct Device {
    std::mutex mutex;
    DeviceScenario scenario;
    std::map<std::pair<std::string, std::string>, int> staticInts;
    std::set<std::string> granted;
    std::set<std::string> neverAskAgain;
    std::map<std::string, int> prompts;

    Device() { Apply({}); }
    void Apply(const DeviceScenario& next) {
        scenario = next;
        staticInts.clear();
        staticInts[{PlatformBridge::VersionClass, PlatformBridge::ApiLevelField}] = next.apiLevel;
        granted = next.grantedPermissions;
        neverAskAgain.clear();
        prompts.clear();
    }
};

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
    TheDevice().staticInts[{className, fieldName}] = value;
}

bool PlatformBridge::HasPermission(const std::string& permission) {
    std::lock_guard lock(TheDevice().mutex);
    return TheDevice().granted.contains(permission);
}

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
            ++device.prompts[permission];
            const auto it = device.scenario.answers.find(permission);
            answer = it != device.scenario.answers.end() ? it->second : device.scenario.defaultAnswer;
            if (answer == PermissionResult::Granted) device.granted.insert(permission);
            if (answer == PermissionResult::DeniedDontAskAgain) device.neverAskAgain.insert(permission);
        }
    }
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
