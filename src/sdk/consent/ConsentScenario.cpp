#include "sdk/consent/ConsentScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Consent scenario";
}

bool ConsentScenario::FromJson(std::string_view text, std::string_view source, ConsentScenario& out) {
    ScenarioReader reader(Kind, source);
    if (!reader.Parse(text)) return false;
    ConsentScenario result = out;
    if (!reader.Bool("consentRequired", result.consentRequired) ||
        !reader.Bool("formAvailable", result.formAvailable) ||
        !reader.Bool("updateFails", result.updateFails) ||
        !reader.Bool("formLoadFails", result.formLoadFails) ||
        !reader.Name("userChoice", result.userChoice,
                     {{"Consent", ConsentChoice::Consent}, {"DoNotConsent", ConsentChoice::DoNotConsent}}) ||
        !reader.Bool("privacyOptionsRequired", result.privacyOptionsRequired) ||
        !reader.Int("latencyMs", result.latencyMs, 0, 600000))
        return false;
    reader.WarnUnknown({"consentRequired", "formAvailable", "updateFails", "formLoadFails", "userChoice",
                        "privacyOptionsRequired", "latencyMs"});
    out = result;
    return true;
}

bool ConsentScenario::LoadFile(const std::filesystem::path& path, ConsentScenario& out) {
    const auto text = ScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
