#pragma once
// What every fuzz target shares: a quiet log, a fixed wall clock and a property check that aborts, so
// libFuzzer keeps the input that broke it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: the game's types, a temporary data folder, the real assets/, a wall clock in a
// zone seven hours ahead, and a log that keeps nothing below an error off the console.
void SetUpOnce();

std::string_view Text(const uint8_t* data, size_t size);

// Prints what broke with the input's relevant values and aborts.
[[noreturn]] void Broken(std::string_view property, std::string_view detail = {});

inline void Check(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) Broken(property, detail);
}

} // namespace fuzz
