/*
 * Forwards to the platform bridge, which holds the VPN state and the call counts.
 */
#include "sdk/platform/DeviceUtility.h"

#include "sdk/platform/PlatformBridge.h"

namespace sdk {

void DeviceUtility::SetVpnActive(bool active) {
    PlatformBridge::SetVpnActive(active);
}

int DeviceUtility::VpnChecks() {
    return PlatformBridge::CallCount(ClassName, IsVpnActiveMethod);
}

} // namespace sdk
