#pragma once
// Sound effects by name, honouring the player's sound setting.

#include <string>

class AudioController {
public:
    // At full volume, no pitch change, no delay; nothing while sound is switched off.
    static void PlaySound(const std::string& soundName);
};
