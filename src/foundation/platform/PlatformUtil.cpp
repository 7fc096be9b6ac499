/*
 * Asks the device about VPN use and screen density, and hands the system an intent to open
 * settings. The Java class behind the VPN test is looked up on demand and shared by later calls
 * through a file-level optional. Failures are logged here and turned into plain return values, so
 * callers such as GuardManager need no error path.
 */
#include "foundation/platform/PlatformUtil.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Screen.h"
#include "sdk/platform/PlatformBridge.h"

#include <cmath>
#include <optional>

namespace {
// The device-utility class, found on first use and kept.
std::optional<sdk::JavaClass> s_platformUtilClass;

// The density at which the scale is 1: 320 dpi gives 2 and 480 gives 3.
constexpr float BaselineDpi = 160.0f;
} // namespace

bool PlatformUtil::IsVpnActive() {
    // Only a successful lookup is kept. After a failure the optional stays empty, so the next call
    // searches and logs again, while the static keeps the reset from being registered twice.
    if (!s_platformUtilClass) {
        static const bool registered =
            (engine::StaticState::AddReset("PlatformUtil", [] { s_platformUtilClass.reset(); }), true);
        (void)registered;
        s_platformUtilClass = sdk::PlatformBridge::FindClass(PLATFORM_UTIL_CLASS_NAME);
        if (!s_platformUtilClass) {
            engine::Log::Error("PlatformUtil: the device-utility class ", PLATFORM_UTIL_CLASS_NAME,
                               " is missing; VPN reported as off");
            return false;
        }
    }
    const std::optional<bool> active = s_platformUtilClass->CallStaticBool(IS_VPN_ACTIVE_METHOD_NAME);
    if (!active)
        engine::Log::Error("PlatformUtil: ", IS_VPN_ACTIVE_METHOD_NAME, " failed; VPN reported as off");
    // A failed call reads the same as no VPN, so GuardManager keeps ads on and asks again after
    // its interval.
    return active.value_or(false);
}

float PlatformUtil::GetDeviceScale() {
    return DeviceScaleForDpi(engine::Screen::Dpi());
}

// The negated comparison also catches NaN, for which dpi > 0 is false; isfinite then rules out
// infinity.
float PlatformUtil::DeviceScaleForDpi(float dpi) {
    // Some devices report no density; sizing ads at zero would hide them.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return 1.0f;
    return dpi / BaselineDpi;
}

int PlatformUtil::getDpi() {
    return static_cast<int>(engine::Screen::Dpi());
}

void PlatformUtil::OpenAppSettings() {
    sdk::Intent intent;
    intent.action = "android.settings.SETTINGS";
    intent.data = sdk::Intent::UriFromParts("package", engine::AppInfo::PackageId());
    intent.categories.push_back("android.intent.category.DEFAULT");
    intent.flags = sdk::Intent::FlagActivityNewTask;
    std::string error;
    if (!sdk::PlatformBridge::StartActivity(intent, &error))
        engine::Log::Error("PlatformUtil: could not open the app settings: ", error);
}
