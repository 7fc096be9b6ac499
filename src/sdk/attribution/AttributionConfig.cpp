/*
 * Turns the environment and log level enumerators into the lower-case words that the attribution
 * service writes into its start record.
 */
#include "sdk/attribution/AttributionConfig.h"

namespace sdk {

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
    case AttributionLogLevel::Verbose:
        return "verbose";
    case AttributionLogLevel::Debug:
        return "debug";
    case AttributionLogLevel::Info:
        return "info";
    case AttributionLogLevel::Warn:
        return "warn";
    case AttributionLogLevel::Error:
        return "error";
    case AttributionLogLevel::Assert:
        return "assert";
    case AttributionLogLevel::Suppress:
        return "suppress";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; Info is
    // also the config's default level.
    return "info";
}

} // namespace sdk
