/*
 * Reads the shared callback-thread field, accepting just the names that ParseCallbackThread knows.
 */
#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

bool AdScenarioReader::ReadCallbackThread(ScenarioReader& reader, CallbackThread& out) {
    return reader.Parsed("callbackThread", out, ParseCallbackThread, "must be \"main\" or \"sdk\"");
}

} // namespace sdk
