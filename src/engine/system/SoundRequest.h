#pragma once

#include <string>

namespace engine {

// One sound to play: its name under assets/Sounds, volume and pitch factors, and a delay in seconds.
struct SoundRequest {
    std::string name;
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    bool operator==(const SoundRequest&) const = default;
};

} // namespace engine
