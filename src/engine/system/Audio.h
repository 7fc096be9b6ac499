#pragma once
// Plays sounds by name through the installed back end; with none installed, sounds are dropped.

#include "engine/system/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    static void PlaySound(const std::string& name, float volume = 1.0f, float pitch = 1.0f,
                          float delay = 0.0f);
    // Null restores the silent back end.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> Backend();
};

} // namespace engine
