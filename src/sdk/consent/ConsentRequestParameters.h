#pragma once
// What the app tells the consent service when it asks for the user's consent information.

#include <string>
#include <vector>

namespace sdk {

// Where the service pretends the device is, for testing the form outside the regions that need it.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    // The user is under the age of consent: the service asks for nothing and only limited ads are served.
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

} // namespace sdk
