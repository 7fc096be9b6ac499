/*
 * Translates skin keys to and from text through one name array indexed by the key's number, and
 * hands the same name and number pairs to the registry.
 */
#include "core/data/CharacterKey.h"

#include "engine/core/Registry.h"

#include <array>
#include <charconv>

namespace {
// The position is the key's number, so the order must match the enumeration: index 3 is Pirate.
constexpr std::array<const char*, CharacterKeyCount> Names = {
    "Basic",   "Ninja",  "Knight", "Pirate", "Robot", "Zombie",   "Alien", "Cowboy", "Astronaut",
    "Samurai", "Viking", "Wizard", "Clown",  "Mummy", "Skeleton", "Diver", "King"};
}

std::string CharacterKeyName(CharacterKey key) {
    int value = static_cast<int>(key);
    if (value < 0 || value >= CharacterKeyCount) return std::to_string(value);
    return Names[static_cast<size_t>(value)];
}

std::optional<CharacterKey> ParseCharacterKey(std::string_view text) {
    for (int i = 0; i < CharacterKeyCount; ++i)
        if (text == Names[static_cast<size_t>(i)]) return static_cast<CharacterKey>(i);
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "16" gives King, while "17", "-1" and "3x" give
    // none.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0 &&
        value < CharacterKeyCount)
        return static_cast<CharacterKey>(value);
    return std::nullopt;
}

void RegisterCharacterKey(engine::Registry& r) {
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < CharacterKeyCount; ++i)
        names.emplace_back(Names[static_cast<size_t>(i)], i);
    r.Enum<CharacterKey>(std::move(names));
}
