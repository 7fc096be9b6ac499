#pragma once
// Conversion between UTF-8 text and its 16-bit text units, for routines defined on those units.
// A lone surrogate unit is written as its own three-byte sequence and read back as that unit, so any
// sequence of units survives the trip through UTF-8 unchanged.

#include <string>
#include <string_view>

namespace RerozevavFoundation::Util {

class Utf16 {
public:
    // A byte that does not start or continue a valid sequence reads as U+FFFD.
    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view units);
};

} // namespace RerozevavFoundation::Util
