#pragma once
// The answer of the service's platform-dependency check.

#include <string>
#include <string_view>

namespace sdk {

enum class DependencyStatus {
    Available,
    Disabled, // the platform's services are switched off
    Invalid,  // the installed services are damaged
    Missing,  // the platform's services are not installed
    PermissionDenied,
    UpdateRequired, // installed but too old
    Updating,       // an update is being installed now
    Other,
};

std::string_view DependencyStatusName(DependencyStatus status);

} // namespace sdk
