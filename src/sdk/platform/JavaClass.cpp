/*
 * Passes the stored class name to the platform bridge on each call.
 */
#include "sdk/platform/JavaClass.h"

#include "sdk/platform/PlatformBridge.h"

namespace sdk {

std::optional<bool> JavaClass::CallStaticBool(const std::string& methodName) const {
    return PlatformBridge::CallStaticBool(_name, methodName);
}

} // namespace sdk
