#pragma once
// Where haptic requests go: the device in a build that has one, a recorder in tests.

#include "engine/system/HapticPreset.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // May be called from any thread.
    virtual void Play(HapticPreset preset) = 0;
};

} // namespace engine
