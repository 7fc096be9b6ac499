/*
 * Describes the consent scenario's fields to the engine's registry and fills a scenario from JSON
 * text or a file through ScenarioReader. Both reading paths pass the same Kind label.
 */
#include "sdk/consent/ConsentScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Consent scenario";
}

void ConsentScenario::Register(engine::Registry& r) {
    ENGINE_ENUM(r, ConsentChoice, Consent, DoNotConsent);
    // The last two arguments of latencyMs are its range: 0 to 600000 ms, so an answer can be
    // delayed by ten minutes at most.
    ENGINE_RECORD(r, ConsentScenario)
        .Field("consentRequired", &ConsentScenario::consentRequired)
        .Field("formAvailable", &ConsentScenario::formAvailable)
        .Field("updateFails", &ConsentScenario::updateFails)
        .Field("formLoadFails", &ConsentScenario::formLoadFails)
        .Field("userChoice", &ConsentScenario::userChoice)
        .Field("privacyOptionsRequired", &ConsentScenario::privacyOptionsRequired)
        .Field("latencyMs", &ConsentScenario::latencyMs, 0, 600000);
}

bool ConsentScenario::FromJson(std::string_view text, std::string_view source, ConsentScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool ConsentScenario::LoadFile(const std::filesystem::path& path, ConsentScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
