#pragma once
// Haptic presets as rumbles of the first SDL haptic device (a game pad, say), each preset with its own
// strength and length. Without a device they go nowhere.

#include "engine/system/HapticsBackend.h"

#include <SDL.h>

#include <mutex>

namespace app {

class SdlHapticsBackend final : public engine::HapticsBackend {
public:
    SdlHapticsBackend() = default;
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    // False when there is no device that rumbles.
    bool Open();
    void Play(engine::HapticPreset preset) override;

    // Strength 0..1 and milliseconds of a preset's rumble.
    static void Rumble(engine::HapticPreset preset, float& strength, Uint32& milliseconds);

private:
    bool _started = false;
    SDL_Haptic* _device = nullptr;
    std::mutex _mutex;
};

} // namespace app
