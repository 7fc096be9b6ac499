#pragma once
// What the store reports about an update of the installed app, and how the app asks for one.

#include <cstdint>

namespace sdk {

enum class UpdateAvailability {
    Unknown,
    UpdateNotAvailable,
    UpdateAvailable,
    DeveloperTriggeredUpdateInProgress
};
enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false; // the store may delete asset packs to make room

    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return AppUpdateOptions{AppUpdateType::Immediate, allowAssetPackDeletion};
    }
};

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
    bool immediateAllowed = false;
    bool flexibleAllowed = false;
    std::uint64_t id = 0; // the store's answer it came from; each answer starts at most one update

    bool IsUpdateTypeAllowed(const AppUpdateOptions& options) const {
        return options.type == AppUpdateType::Immediate ? immediateAllowed : flexibleAllowed;
    }
};

} // namespace sdk
