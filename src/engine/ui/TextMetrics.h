#pragma once
// How big a text is when drawn. Headless the engine estimates from the font size; the app installs
// a measure backed by its real fonts so layout matches what is drawn.

#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMetrics {
public:
    // Size in canvas units of the (already stripped) text, lines separated by '\n'.
    using Measure =
        std::function<Vec2(const std::string& text, int fontSize, FontStyle style, float lineSpacing)>;

    static Vec2 MeasureText(const std::string& text, int fontSize, FontStyle style, float lineSpacing);
    // Null restores the estimate.
    static void SetMeasure(Measure measure);
    // Bumped by every SetMeasure, so layouts measured with another measure are done again.
    static uint32_t Generation();
    // Half the font size per character, 1.2 font sizes per line.
    static Vec2 Estimate(const std::string& text, int fontSize, float lineSpacing);
};

} // namespace engine
