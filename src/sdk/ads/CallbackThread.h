#pragma once
// Where an ad network's stand-in delivers its callbacks: on the main thread in the frame loop, or on
// the network's own worker thread, as some real SDKs do.

#include <optional>
#include <string_view>

namespace sdk {

enum class CallbackThread { Main, Sdk };

const char* CallbackThreadName(CallbackThread thread);
// "main" or "sdk"; none for anything else.
std::optional<CallbackThread> ParseCallbackThread(std::string_view text);

} // namespace sdk
