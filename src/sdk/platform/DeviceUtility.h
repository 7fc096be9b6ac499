#pragma once
// The device-utility Java class that the platform plugin installs on the stand-in device: its name
// and its methods as the platform bridge reaches them.

namespace sdk {

class DeviceUtility {
public:
    static constexpr const char* ClassName = "com.rerozevav.platform.DeviceUtility";
    static constexpr const char* IsVpnActiveMethod = "isVpnActive";

    // Switches the VPN on or off while the app runs; thread-safe.
    static void SetVpnActive(bool active);
    // How many times the app asked "isVpnActive" since the device was set.
    static int VpnChecks();
};

} // namespace sdk
