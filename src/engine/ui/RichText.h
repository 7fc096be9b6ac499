#pragma once
// The few rich-text tags authored texts use: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>,
// <size=N>, each with its closing tag. Anything else in angle brackets is plain text.

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn one way.
struct RichTextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;  // when hasColor; otherwise the text's own colour
    int size = 0; // from a <size> tag; 0 keeps the text's own size
};

class RichText {
public:
    // The text with the recognised tags removed.
    static std::string Strip(std::string_view text);
    // The text cut into runs where the tags change how it looks; tags nest, and a closing tag ends
    // the innermost open tag of its kind (one with none open is dropped). The runs' texts joined are
    // Strip's result.
    static std::vector<RichTextRun> Parse(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan, magenta,
    // orange, grey and the other common names); false for anything else.
    static bool ParseColor(std::string_view value, Color& out);
};

} // namespace engine
