/*
 * Offers one method per haptic preset and sends them all through one local helper. That helper
 * holds the only check of the vibration setting, so a new preset should go through it too.
 */
#include "core/common/VibrateUtil.h"

#include "core/data/GameData.h"
#include "engine/system/Haptics.h"

namespace {
// Reads the setting at each call, so switching vibration off applies from the next request on.
void Play(engine::HapticPreset preset) {
    if (GameData::VibrationOn()) engine::Haptics::Play(preset);
}
} // namespace

void VibrateUtil::VibrateSelection() {
    Play(engine::HapticPreset::Selection);
}
void VibrateUtil::VibrateSuccess() {
    Play(engine::HapticPreset::Success);
}
void VibrateUtil::VibrateLightImpact() {
    Play(engine::HapticPreset::LightImpact);
}
void VibrateUtil::VibrateMediumImpact() {
    Play(engine::HapticPreset::MediumImpact);
}
void VibrateUtil::VibrateHeavyImpact() {
    Play(engine::HapticPreset::HeavyImpact);
}
void VibrateUtil::VibrateSoftImpact() {
    Play(engine::HapticPreset::SoftImpact);
}
