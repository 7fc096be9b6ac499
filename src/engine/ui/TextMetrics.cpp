/*
 * Answers how big a text is from one measure function shared by the whole program, or from an
 * estimate while none is installed.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
TextMetrics::Measure& Installed() {
    // A local static is built on first use, so a call made during static initialisation finds it
    // ready.
    static TextMetrics::Measure measure;
    return measure;
}
uint32_t& InstalledGeneration() {
    static uint32_t generation = 0;
    return generation;
}
} // namespace

Vec2 TextMetrics::MeasureText(const std::string& text, int fontSize, FontStyle style, float lineSpacing) {
    if (Installed()) return Installed()(text, fontSize, style, lineSpacing);
    return Estimate(text, fontSize, lineSpacing);
}

void TextMetrics::SetMeasure(Measure measure) {
    Installed() = std::move(measure);
    // Counts for a null measure as well, since going back to the estimate can change sizes too.
    ++InstalledGeneration();
}

uint32_t TextMetrics::Generation() {
    return InstalledGeneration();
}

// "ab\ncde" at font size 20 and line spacing 1.5 is 3 characters wide and 2 lines high: 30 by 24 *
// (1 + 1.5) = 60. The spacing scales only the lines after the first.
Vec2 TextMetrics::Estimate(const std::string& text, int fontSize, float lineSpacing) {
    if (text.empty()) return {};
    int lines = 1;
    int column = 0;
    int widest = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue; // UTF-8 continuation bytes
        widest = std::max(widest, ++column);
    }
    float size = static_cast<float>(fontSize);
    return {0.5f * size * static_cast<float>(widest),
            size * 1.2f * (1.0f + (static_cast<float>(lines) - 1.0f) * lineSpacing)};
}

} // namespace engine
