#pragma once

namespace engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The preset's name as written above, for logs and back ends.
const char* HapticPresetName(HapticPreset preset);

} // namespace engine
