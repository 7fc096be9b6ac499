#include "sdk/platform/DeviceScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Device scenario";

bool ReadAnswer(const nlohmann::json& value, PermissionResult& out) {
    if (!value.is_string()) return false;
    const std::string name = value.get<std::string>();
    if (name == "Granted")
        out = PermissionResult::Granted;
    else if (name == "Denied")
        out = PermissionResult::Denied;
    else if (name == "DeniedDontAskAgain")
        out = PermissionResult::DeniedDontAskAgain;
    else
        return false;
    return true;
}
} // namespace

bool DeviceScenario::FromJson(std::string_view text, std::string_view source, DeviceScenario& out) {
    ScenarioReader reader(Kind, source);
    if (!reader.Parse(text)) return false;
    DeviceScenario result = out;
    const nlohmann::json* answers = nullptr;
    if (!reader.Int("apiLevel", result.apiLevel, 1, 1000) || !reader.Text("osRelease", result.osRelease) ||
        !reader.Text("manufacturer", result.manufacturer) || !reader.Text("model", result.model) ||
        !reader.TextSet("grantedPermissions", result.grantedPermissions) ||
        !reader.Name("defaultAnswer", result.defaultAnswer,
                     {{"Granted", PermissionResult::Granted},
                      {"Denied", PermissionResult::Denied},
                      {"DeniedDontAskAgain", PermissionResult::DeniedDontAskAgain}}) ||
        !reader.Bool("deviceUtilityInstalled", result.deviceUtilityInstalled) ||
        !reader.Bool("vpnActive", result.vpnActive) || !reader.Bool("hasActivity", result.hasActivity) ||
        !reader.TextSet("unhandledActions", result.unhandledActions) || !reader.Object("answers", answers))
        return false;
    if (answers) {
        result.answers.clear();
        for (const auto& [permission, answer] : answers->items()) {
            if (!ReadAnswer(answer, result.answers[permission]))
                return reader.Fail("answers." + permission, "must be Granted, Denied or DeniedDontAskAgain");
        }
    }
    reader.WarnUnknown({"apiLevel", "osRelease", "manufacturer", "model", "grantedPermissions", "answers",
                        "defaultAnswer", "deviceUtilityInstalled", "vpnActive", "hasActivity",
                        "unhandledActions"});
    out = std::move(result);
    return true;
}

bool DeviceScenario::LoadFile(const std::filesystem::path& path, DeviceScenario& out) {
    const auto text = ScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
