#pragma once
// How the app starts the attribution service.

#include <functional>
#include <string>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken; // the app's token at the service; required
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;        // keep sending while the app is in the background
    bool deferredDeepLinkOpening = false; // handle a deep link that the install was attributed with
    // Receives that deep link on the main thread; without it the service opens the link itself.
    std::function<void(const std::string&)> deferredDeepLinkCallback;
    int consentWaitSeconds = 0; // how long the first session waits for the platform's tracking-consent answer
};

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

} // namespace sdk
