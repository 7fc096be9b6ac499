/*
 * Converts the thread choice to its scenario name and back; matching is exact, so "Main" or an
 * empty text gives nullopt.
 */
#include "sdk/ads/CallbackThread.h"

namespace sdk {

const char* CallbackThreadName(CallbackThread thread) {
    return thread == CallbackThread::Main ? "main" : "sdk";
}

std::optional<CallbackThread> ParseCallbackThread(std::string_view text) {
    if (text == "main") return CallbackThread::Main;
    if (text == "sdk") return CallbackThread::Sdk;
    return std::nullopt;
}

} // namespace sdk
