#pragma once
// Base64 with the standard alphabet and "=" padding.

#include <optional>
#include <string>
#include <string_view>

namespace RerozevavFoundation::Util {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Blanks and line breaks are skipped; none for any other character outside the alphabet, a length
    // that is not a multiple of four or misplaced padding.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace RerozevavFoundation::Util
