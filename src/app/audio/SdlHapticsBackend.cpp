/*
 * Finds a haptic device that can rumble and plays presets on it from a fixed table of strengths
 * and lengths. Open keeps the first device that passes both rumble checks, and Play does nothing
 * without one. The destructor closes the device before it shuts the subsystem down.
 */
#include "app/audio/SdlHapticsBackend.h"

#include "engine/core/Log.h"

#include <iterator>

namespace app {

SdlHapticsBackend::~SdlHapticsBackend() {
    if (_device) SDL_HapticClose(_device);
    if (_started) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHapticsBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    _started = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            _device = device;
            engine::Log::Info("haptics: ", SDL_HapticName(i) ? SDL_HapticName(i) : "device", " rumbles");
            return true;
        }
        // A device that opens but cannot rumble is closed before the next one is tried.
        SDL_HapticClose(device);
    }
    return false;
}

void SdlHapticsBackend::Rumble(engine::HapticPreset preset, float& strength, Uint32& milliseconds) {
    struct Shape {
        float strength;
        Uint32 milliseconds;
    };
    // In the order of HapticPreset: selection, success, warning, failure, light, medium, heavy,
    // rigid and soft impacts.
    static constexpr Shape Shapes[] = {{0.2f, 20},  {0.5f, 80},  {0.6f, 100}, {0.8f, 150}, {0.3f, 30},
                                       {0.55f, 40}, {0.85f, 60}, {1.0f, 25},  {0.4f, 70}};
    auto index = static_cast<size_t>(preset);
    // A value past the nine entries gets the medium impact at index 5: strength 0.55 for 40 ms.
    const Shape& shape = index < std::size(Shapes) ? Shapes[index] : Shapes[5];
    strength = shape.strength;
    milliseconds = shape.milliseconds;
}

void SdlHapticsBackend::Play(engine::HapticPreset preset) {
    // Held through the rumble call, so threads asking at the same moment reach the device one
    // after another.
    std::lock_guard lock(_mutex);
    if (!_device) return;
    float strength = 0.0f;
    Uint32 milliseconds = 0;
    Rumble(preset, strength, milliseconds);
    SDL_HapticRumblePlay(_device, strength, milliseconds);
}

} // namespace app
