/*
 * Maps each dependency status to its name through a table searched from the front.
 */
#include "sdk/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace sdk {

namespace {
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> Names = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Invalid, "Invalid"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::PermissionDenied, "PermissionDenied"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::Other, "Other"},
}};
} // namespace

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : Names)
        if (value == status) return name;
    // Reached by a value without a table row, such as a newly added enumerator.
    return "Other";
}

} // namespace sdk
