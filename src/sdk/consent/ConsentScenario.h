#pragma once
// What the consent service does in this run: set in code by tests, or read from
// "consent_scenario.json" in the data directory, for example
// {"consentRequired": true, "userChoice": "DoNotConsent", "formLoadFails": false, "latencyMs": 200}.

#include <filesystem>
#include <string_view>

namespace engine {
class Registry;
}

namespace sdk {

enum class ConsentChoice { Consent, DoNotConsent };

struct ConsentScenario {
    static constexpr const char* FileName = "consent_scenario.json";

    bool consentRequired =
        true; // the device is where the law asks for consent (a debug geography overrides it)
    bool formAvailable = true;  // a consent form is published for the app
    bool updateFails = false;   // the consent-information request fails, as without a network
    bool formLoadFails = false; // the form cannot be loaded
    ConsentChoice userChoice = ConsentChoice::Consent; // what the user picks on a shown form
    bool privacyOptionsRequired =
        false;         // the app must offer a privacy-options entry point where consent is required
    int latencyMs = 0; // delay of every answer, in milliseconds

    // The record of the scenario's fields and their ranges.
    static void Register(engine::Registry& r);
    // Fills `out` from a JSON object; on bad data logs an error naming `source` and leaves `out` unchanged.
    static bool FromJson(std::string_view text, std::string_view source, ConsentScenario& out);
    static bool LoadFile(const std::filesystem::path& path, ConsentScenario& out);
};

} // namespace sdk
