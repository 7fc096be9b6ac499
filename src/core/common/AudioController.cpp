/*
 * Reads the sound setting at each call, so a change takes effect from the next sound on.
 */
#include "core/common/AudioController.h"

#include "core/data/GameData.h"
#include "engine/system/Audio.h"

void AudioController::PlaySound(const std::string& soundName) {
    if (!GameData::SoundOn()) return;
    engine::Audio::PlaySound(soundName);
}
