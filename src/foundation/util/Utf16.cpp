/*
 * Decodes UTF-8 bytes into 16-bit units and encodes such units back. FromUtf8 picks a length from
 * the lead byte, gathers the code point, checks it and writes one unit or a surrogate pair. ToUtf8
 * joins pairs again and leaves the byte layout to AppendUtf8. Neither direction refuses surrogate
 * values, which is what lets a lone unit make the round trip.
 */
#include "foundation/util/Utf16.h"

#include <cstdint>

namespace RerozevavFoundation::Util {

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Puts the top bits in the lead byte and six bits in each byte after it: 0x20AC becomes E2 82 AC.
// Surrogate values take the three-byte branch like their neighbours.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: a sequence gives at most one unit per byte, and four bytes give
    // two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        // A length of 0 means that the byte cannot start a sequence. The second test catches a
        // sequence cut off by the end of the text, before the loop reads past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(next)) valid = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms and values past the last code point are not text.
        if (valid && (codePoint < minimum || codePoint > 0x10FFFF)) valid = false;
        if (!valid) {
            out += Replacement;
            // Only one byte is skipped, so the bytes after it are tried afresh: E2 82 followed by
            // "A" gives two replacements and then the "A".
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // The remaining 20 bits are split into two halves of ten: 0x1F600 becomes 0xF600, then
            // the pair D83D DE00.
            codePoint -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high unit at the end, or one without a low unit after it, is not joined and goes out
        // alone below.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const std::uint32_t codePoint =
                0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            AppendUtf8(out, codePoint);
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace RerozevavFoundation::Util
