#include "sdk/platform/DeviceScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Device scenario";

const std::initializer_list<std::pair<const char*, PermissionResult>> PermissionResultNames = {
    {"Granted", PermissionResult::Granted},
    {"Denied", PermissionResult::Denied},
    {"DeniedDontAskAgain", PermissionResult::DeniedDontAskAgain}};

bool ReadFields(ScenarioReader& reader, DeviceScenario& result) {
    return reader.Int("apiLevel", result.apiLevel, 1, 1000) && reader.Text("osRelease", result.osRelease) &&
           reader.Text("manufacturer", result.manufacturer) && reader.Text("model", result.model) &&
           reader.TextSet("grantedPermissions", result.grantedPermissions) &&
           reader.Name("defaultAnswer", result.defaultAnswer, PermissionResultNames) &&
           reader.Bool("deviceUtilityInstalled", result.deviceUtilityInstalled) &&
           reader.Bool("vpnActive", result.vpnActive) && reader.Bool("hasActivity", result.hasActivity) &&
           reader.Bool("offline", result.offline) &&
           reader.TextSet("unhandledActions", result.unhandledActions) &&
           reader.NameMap("answers", result.answers, PermissionResultNames);
}

} // namespace

bool DeviceScenario::FromJson(std::string_view text, std::string_view source, DeviceScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool DeviceScenario::LoadFile(const std::filesystem::path& path, DeviceScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
