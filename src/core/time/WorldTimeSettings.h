#pragma once
// Where the network clock asks for the time: an authored asset (Settings/WorldTime), so the service
// can change without a build.

namespace engine {
class Registry;
}

#include <string>

struct WorldTimeSettings {
    // A service that answers a GET with a JSON object whose "datetime" holds the caller's local
    // date and time, "yyyy-MM-ddTHH:mm:ss..." (https).
    std::string apiUrl;
    float timeoutSeconds = 10.0f; // of the one request

    static void Register(engine::Registry& r);
};
