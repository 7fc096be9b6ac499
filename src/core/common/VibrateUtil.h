#pragma once
// Haptic presets, honouring the player's vibration setting.

class VibrateUtil {
public:
    static void VibrateSelection();
    static void VibrateSuccess();
    static void VibrateLightImpact();
    static void VibrateMediumImpact();
    static void VibrateHeavyImpact();
    static void VibrateSoftImpact();
};
