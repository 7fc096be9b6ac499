/*
 * Turns a string into textured glyph quads, and measures strings with the same per-character
 * advances. A draw first has Layout split the text into lines of same-face segments with known
 * widths, then places each line by the alignment and walks its characters, moving a pen and
 * sending one quad per visible glyph to the batch. Glyph metrics are in the pixels of the face
 * that was opened, and a units-per-pixel factor turns them into local units. The line buffer is a
 * member that each layout overwrites, so its contents belong to the current draw only.
 */
#include "app/render/TextDrawer.h"

#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::FontStyle;

namespace {

// A run can add bold or italic to the base style but cannot take either away: an italic base with
// a bold run gives BoldAndItalic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b && i ? FontStyle::BoldAndItalic
           : b    ? FontStyle::Bold
           : i    ? FontStyle::Italic
                  : FontStyle::Normal;
}

} // namespace

// The caller must pass i below text.size(). At least one byte is consumed on every call, even for
// bad input, so loops that run until the end of the text finish.
uint32_t TextDrawer::NextCodepoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte's high bits give the number of continuation bytes; a stray continuation byte,
    // or one from 0xF8 up, matches no pattern and gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: masks 0x1F, 0x0F and 0x07 for 1, 2 and 3 extra bytes.
    // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as the
        // start of a character.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

int TextDrawer::CoarsePixels(float pixels) {
    // Written as a negation so that NaN also ends up at 1.
    if (!(pixels > 1.0f)) return 1;
    // Steps of an eighth of an octave above 16 pixels, whole pixels below.
    if (pixels <= 16.0f) return static_cast<int>(std::lround(pixels));
    // 100 pixels has a log2 of about 6.64, which rounds to 6.625 and gives 99; the next step up is
    // 108, so sizes in between share a face.
    float step = std::round(std::log2(pixels) * 8.0f) / 8.0f;
    return static_cast<int>(std::lround(std::exp2(step)));
}

// The result is in the face's own pixels, and callers scale it to local units. Kerning starts
// afresh with 0 as the previous character, just as Draw does for each segment, which keeps
// measured and drawn widths in step.
float TextDrawer::Advance(FontFace& face, const std::string& text) {
    int pen = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        pen += _fonts.Kerning(face, previous, cp) + _fonts.Measure(face, cp).advance;
        previous = cp;
    }
    return static_cast<float>(pen);
}

// Takes the text as it stands, without parsing tags. The width is that of the widest line; the
// height is the line count times the scaled line skip. Without a face the engine's estimate is
// used instead.
engine::Vec2 TextDrawer::Measure(const std::string& text, int fontSize, FontStyle style, float lineSpacing) {
    if (fontSize <= 0 || text.empty()) return {};
    FontFace* face = _fonts.Face("", style, fontSize);
    if (!face) return engine::TextMetrics::Estimate(text, fontSize, lineSpacing);
    float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(face->pixels);
    float width = 0.0f;
    int lines = 1;
    size_t start = 0;
    // Runs one position past the last character so that the final line is measured without a
    // closing '\n'. "a\n" counts as two lines, the second one empty.
    for (size_t end = 0; end <= text.size(); ++end) {
        if (end < text.size() && text[end] != '\n') continue;
        width = std::max(width, Advance(*face, text.substr(start, end - start)) * unitsPerPixel);
        if (end < text.size()) ++lines;
        start = end + 1;
    }
    float lineHeight = static_cast<float>(face->lineSkip) * unitsPerPixel * lineSpacing;
    return {width, lineHeight * static_cast<float>(lines)};
}

// Fills _lines, which always holds at least one line. Runs follow each other on the current line,
// and only a '\n' opens a new one, so a line can hold segments of different faces and sizes.
void TextDrawer::Layout(const std::string& text, const TextStyle& style, float pixelsPerUnit, bool coarse) {
    _lines.clear();
    _lines.emplace_back();
    std::vector<engine::RichTextRun> runs;
    if (style.richText) {
        runs = engine::RichText::Parse(text);
    } else {
        runs.emplace_back();
        runs.back().text = text;
    }
    for (const engine::RichTextRun& run : runs) {
        int units = run.size > 0 ? run.size : style.fontSize;
        float pixels = static_cast<float>(units) * pixelsPerUnit;
        int wanted = coarse ? CoarsePixels(pixels) : static_cast<int>(std::lround(pixels));
        FontFace* face = _fonts.Face(style.family, Combine(style.style, run.bold, run.italic), wanted);
        if (!face) continue;
        engine::Color color = style.color;
        // The run's colour replaces the style's, but the alphas multiply, so a faded text fades
        // its coloured runs too: 0.5 in the run and 0.5 in the style give 0.25.
        if (run.hasColor) color = {run.color.r, run.color.g, run.color.b, run.color.a * style.color.a};
        size_t start = 0;
        for (size_t end = 0; end <= run.text.size(); ++end) {
            if (end < run.text.size() && run.text[end] != '\n') continue;
            // An empty stretch adds no segment, yet its '\n' still opens a line below, so blank
            // lines keep their height.
            if (end > start) {
                // With 14 units at 2 pixels per unit the face is 28 pixels and each of its pixels
                // is 0.5 units. After coarse rounding the factor makes up the difference, so the
                // text keeps its size in units.
                Segment s{run.text.substr(start, end - start), face,
                          static_cast<float>(units) / static_cast<float>(face->pixels), color, 0.0f};
                s.width = Advance(*face, s.text) * s.unitsPerPixel;
                _lines.back().width += s.width;
                _lines.back().segments.push_back(std::move(s));
            }
            if (end < run.text.size()) _lines.emplace_back();
            start = end + 1;
        }
    }
}

void TextDrawer::Draw(const std::string& text, const TextStyle& style, const engine::Rect& rect,
                      const engine::Mat4& toTarget, float pixelsPerUnit, bool coarseSize,
                      SpriteBatch& batch) {
    // The negated test also turns away a NaN scale.
    if (text.empty() || style.fontSize <= 0 || style.color.a <= 0.0f || !(pixelsPerUnit > 0.0f)) return;
    Layout(text, style, pixelsPerUnit, coarseSize);
    float basePixels = static_cast<float>(style.fontSize) * pixelsPerUnit;
    // The style's own size sets the height of every line, so a run with a larger size does not
    // push the lines apart.
    FontFace* base =
        _fonts.Face(style.family, style.style,
                    coarseSize ? CoarsePixels(basePixels) : static_cast<int>(std::lround(basePixels)));
    if (!base) return;
    float baseUnits = static_cast<float>(style.fontSize) / static_cast<float>(base->pixels);
    float lineHeight = static_cast<float>(base->lineSkip) * baseUnits * style.lineSpacing;
    float blockHeight = lineHeight * static_cast<float>(_lines.size());
    float fx = engine::AnchorFraction(style.alignment, 0), fy = engine::AnchorFraction(style.alignment, 1);
    // A fraction of 0 puts the block's top at the rect's top, 1 puts its bottom at the rect's
    // bottom. With a height of 100, a block of 40 and 0.5, the text starts 30 below the top. A
    // block taller than the rect spills over instead of being cut.
    float top = rect.yMax() - (rect.height - blockHeight) * fy;

    for (const Line& line : _lines) {
        float pen = rect.xMin() + (rect.width - line.width) * fx;
        for (const Segment& s : line.segments) {
            // Reset per segment to match Advance, so the pen ends where the line's width says it
            // should.
            uint32_t previous = 0;
            for (size_t i = 0; i < s.text.size();) {
                uint32_t cp = NextCodepoint(s.text, i);
                pen += static_cast<float>(_fonts.Kerning(*s.face, previous, cp)) * s.unitsPerPixel;
                previous = cp;
                const Glyph& g = _fonts.Render(*s.face, cp);
                if (g.visible) {
                    float x0 = pen + static_cast<float>(g.offsetX) * s.unitsPerPixel;
                    // y points up while the glyph's offset counts down from the line's top, hence
                    // the subtraction.
                    float y1 = top - static_cast<float>(g.offsetY) * s.unitsPerPixel;
                    float x1 = x0 + static_cast<float>(g.width) * s.unitsPerPixel;
                    float y0 = y1 - static_cast<float>(g.height) * s.unitsPerPixel;
                    const engine::Vec3 corners[4] = {
                        toTarget.MultiplyPoint({x0, y0, 0}), toTarget.MultiplyPoint({x1, y0, 0}),
                        toTarget.MultiplyPoint({x1, y1, 0}), toTarget.MultiplyPoint({x0, y1, 0})};
                    // Set for every glyph because neighbours may lie on different atlas pages.
                    batch.SetTexture(_atlas.PageTexture(g.slot.page));
                    // Atlas rows run downwards, so the picture's bottom is at uvMax.y.
                    batch.Quad(corners, {g.slot.uvMin.x, g.slot.uvMax.y}, {g.slot.uvMax.x, g.slot.uvMin.y},
                               s.color);
                    ++_glyphs;
                }
                pen += static_cast<float>(g.advance) * s.unitsPerPixel;
            }
        }
        top -= lineHeight;
    }
}

} // namespace app
