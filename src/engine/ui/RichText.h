#pragma once
// The few rich-text tags authored texts use: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>,
// <size=N>, each with its closing tag. Anything else in angle brackets is plain text.

#include <string>
#include <string_view>

namespace engine {

class RichText {
public:
    // The text with the recognised tags removed.
    static std::string Strip(std::string_view text);
};

} // namespace engine
