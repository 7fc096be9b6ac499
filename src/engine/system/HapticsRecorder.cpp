/*
 * Appends each preset to a vector under the same mutex that the queries and Clear take.
 */
#include "engine/system/HapticsRecorder.h"

#include <algorithm>

namespace engine {

void HapticsRecorder::Play(HapticPreset preset) {
    std::lock_guard lock(_mutex);
    _presets.push_back(preset);
}

std::vector<HapticPreset> HapticsRecorder::Presets() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so later Play or Clear calls don't alter it.
    return _presets;
}

int HapticsRecorder::Count(HapticPreset preset) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count(_presets.begin(), _presets.end(), preset));
}

void HapticsRecorder::Clear() {
    std::lock_guard lock(_mutex);
    _presets.clear();
}

} // namespace engine
