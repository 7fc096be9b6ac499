#pragma once
// The few platform calls the foundation needs: the VPN test of the platform plugin's device-utility
// class, the screen density, and opening the app's page in the system settings. Main thread.

#include "sdk/platform/DeviceUtility.h"

class PlatformUtil {
public:
    static constexpr const char* PLATFORM_UTIL_CLASS_NAME = sdk::DeviceUtility::ClassName;
    static constexpr const char* IS_VPN_ACTIVE_METHOD_NAME = "isVpnActive";

    // False, with an error, when the plugin's class or method is missing.
    static bool IsVpnActive();
    // Dots per inch over 160; 1 when the platform reports no density.
    static float GetDeviceScale();
    static float DeviceScaleForDpi(float dpi);
    // Dots per inch, truncated.
    static int getDpi();
    // Failures are logged and go no further.
    static void OpenAppSettings();
};
