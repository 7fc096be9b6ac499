#include "sdk/consent/ConsentScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Consent scenario";

bool ReadFields(ScenarioReader& reader, ConsentScenario& result) {
    return reader.Bool("consentRequired", result.consentRequired) &&
           reader.Bool("formAvailable", result.formAvailable) &&
           reader.Bool("updateFails", result.updateFails) &&
           reader.Bool("formLoadFails", result.formLoadFails) &&
           reader.Name(
               "userChoice", result.userChoice,
               {{"Consent", ConsentChoice::Consent}, {"DoNotConsent", ConsentChoice::DoNotConsent}}) &&
           reader.Bool("privacyOptionsRequired", result.privacyOptionsRequired) &&
           reader.Int("latencyMs", result.latencyMs, 0, 600000);
}

} // namespace

bool ConsentScenario::FromJson(std::string_view text, std::string_view source, ConsentScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool ConsentScenario::LoadFile(const std::filesystem::path& path, ConsentScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
