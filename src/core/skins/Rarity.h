#pragma once
// A character's shop tab. Epic characters are never offered by the win popup and cannot be
// unlocked by a tile's own ad.

#include <cstdint>

enum class Rarity : std::int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
};
