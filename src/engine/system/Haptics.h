#pragma once
// Plays haptic presets through the installed back end; with none installed, they are dropped.

#include "engine/system/HapticsBackend.h"

#include <memory>

namespace engine {

class Haptics {
public:
    static void Play(HapticPreset preset);
    // Null restores the silent back end.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static std::shared_ptr<HapticsBackend> Backend();
};

} // namespace engine
