/*
 * Registers the device's fields with the engine's registry, so that a JSON object can fill them,
 * and passes the reading to ScenarioReader. The filled scenario takes effect only once it is given
 * to the platform bridge.
 */
#include "sdk/platform/DeviceScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Device scenario";
}

void DeviceScenario::Register(engine::Registry& r) {
    // The enum comes before the record because defaultAnswer and the values of answers are of this
    // type; a file writes them by these names, such as "Denied".
    ENGINE_ENUM(r, PermissionResult, Granted, Denied, DeniedDontAskAgain);
    ENGINE_RECORD(r, DeviceScenario)
        .Field("apiLevel", &DeviceScenario::apiLevel, 1, 1000)
        .Field("osRelease", &DeviceScenario::osRelease)
        .Field("manufacturer", &DeviceScenario::manufacturer)
        .Field("model", &DeviceScenario::model)
        .Field("grantedPermissions", &DeviceScenario::grantedPermissions)
        .Field("defaultAnswer", &DeviceScenario::defaultAnswer)
        .Field("deviceUtilityInstalled", &DeviceScenario::deviceUtilityInstalled)
        .Field("vpnActive", &DeviceScenario::vpnActive)
        .Field("hasActivity", &DeviceScenario::hasActivity)
        .Field("offline", &DeviceScenario::offline)
        .Field("unhandledActions", &DeviceScenario::unhandledActions)
        .Field("answers", &DeviceScenario::answers);
}

// A failed read leaves out as it was, so callers can keep their defaults.
bool DeviceScenario::FromJson(std::string_view text, std::string_view source, DeviceScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool DeviceScenario::LoadFile(const std::filesystem::path& path, DeviceScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
