#pragma once
// The skin keys. Key 0 is the basic skin, unlocked on the first open and used whenever a saved
// key cannot be read. Saved data and asset paths ("Skins/" + name) use the names, not the numbers.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Registry;
}

enum class CharacterKey {
    Basic = 0,
    Ninja = 1,
    Knight = 2,
    Pirate = 3,
    Robot = 4,
    Zombie = 5,
    Alien = 6,
    Cowboy = 7,
    Astronaut = 8,
    Samurai = 9,
    Viking = 10,
    Wizard = 11,
    Clown = 12,
    Mummy = 13,
    Skeleton = 14,
    Diver = 15,
    King = 16,
};

constexpr int CharacterKeyCount = 17;

// The key's name; the number in digits for a value outside the enumeration.
std::string CharacterKeyName(CharacterKey key);
// A key's exact name, or its number in decimal digits within 0..16; none otherwise.
std::optional<CharacterKey> ParseCharacterKey(std::string_view text);
void RegisterCharacterKey(engine::Registry& r);
