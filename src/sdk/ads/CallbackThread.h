#pragma once
// Where an ad network's stand-in delivers its callbacks: on the main thread in the frame loop, or on
// the network's own worker thread, as some real SDKs do. Scenarios name them "main" and "sdk".

namespace sdk {

enum class CallbackThread { Main, Sdk };

} // namespace sdk
