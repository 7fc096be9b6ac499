#pragma once
// A haptics back end that keeps every preset in order, for tests; thread-safe.

#include "engine/system/HapticsBackend.h"

#include <mutex>
#include <vector>

namespace engine {

class HapticsRecorder : public HapticsBackend {
public:
    void Play(HapticPreset preset) override;

    std::vector<HapticPreset> Presets() const;
    int Count(HapticPreset preset) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<HapticPreset> _presets;
};

} // namespace engine
