#pragma once
// The device the platform bridge pretends to be: its API level and how the user answers permission
// requests.

#include <map>
#include <set>
#include <string>

namespace sdk {

enum class PermissionResult { Granted, Denied, DeniedDontAskAgain };

struct DeviceScenario {
    int apiLevel = 34;                                          // "SDK_INT" of "android.os.Build$VERSION"
    std::set<std::string> grantedPermissions;                   // granted before the run starts
    std::map<std::string, PermissionResult> answers;            // the user's answer per permission when asked
    PermissionResult defaultAnswer = PermissionResult::Granted; // for permissions without an answer
};

} // namespace sdk
