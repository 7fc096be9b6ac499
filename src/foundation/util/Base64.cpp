/*
 * Converts between bytes and text by way of a 24-bit group: three bytes on one side, four 6-bit
 * symbols on the other. Encode fills the last group with zero bits and marks the gap with "=";
 * Decode counts those marks to know how many bytes to leave out. Alphabet and ValueOf describe the
 * same mapping in opposite directions and must agree.
 */
#include "foundation/util/Base64.h"

#include <algorithm>
#include <cstdint>

namespace RerozevavFoundation::Util {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for "=" too, so Decode has to handle padding before it asks for a value.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The last group may hold one or two bytes; its missing places are written as padding.
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Always shifts three times so the bits land in the same places for a short group. "Ma"
        // becomes 0x4D6100 and is written as "TWE=". The unsigned cast keeps bytes above 0x7F from
        // being sign-extended over the group.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        out += Alphabet[group >> 18];
        out += Alphabet[(group >> 12) & 0x3F];
        out += count > 1 ? Alphabet[(group >> 6) & 0x3F] : '=';
        out += count > 2 ? Alphabet[group & 0x3F] : '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) symbols += c;
    // Counted after the blanks are gone, so line breaks may fall inside a group. Empty text passes
    // and decodes to an empty string, not to none.
    if (symbols.size() % 4 != 0) return std::nullopt;

    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            if (c == '=') {
                // Padding only fills the last one or two places of the last group.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // Shifts in zeros for the missing symbol, so the bytes below are taken from the
                // same positions as in a full group.
                group <<= 6;
                continue;
            }
            // A symbol after padding, as in "TW=E", is refused.
            if (padding > 0) return std::nullopt;
            const int value = ValueOf(c);
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each padding mark removes one byte: "TWE=" has one and gives the two bytes of "Ma"; two
        // marks leave only this first byte.
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

} // namespace RerozevavFoundation::Util
