#pragma once
// Lays texts out and draws them as glyph quads: lines split at '\n', each line placed by the
// alignment, rich-text runs in their own colour, size and weight. Measuring uses the same advances,
// so the engine's layout (through TextMetrics) matches what is drawn.

#include "app/render/FontLibrary.h"
#include "app/render/SpriteBatch.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"

#include <string>
#include <vector>

namespace app {

struct TextStyle {
    std::string family; // "" for DejaVu Sans
    int fontSize = 14;  // local units
    engine::FontStyle style = engine::FontStyle::Normal;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    engine::Color color = engine::Color::White();
};

class TextDrawer {
public:
    TextDrawer(FontLibrary& fonts, GlyphAtlas& atlas) : _fonts(fonts), _atlas(atlas) {}

    // The size the (stripped) text takes in local units, for TextMetrics.
    engine::Vec2 Measure(const std::string& text, int fontSize, engine::FontStyle style, float lineSpacing);
    // Draws the text in `rect` (local units, y up); `toTarget` maps local units into the batch's
    // space and one local unit covers `pixelsPerUnit` screen pixels, which picks the glyph size
    // (on a coarse scale for texts whose size changes as the camera moves).
    void Draw(const std::string& text, const TextStyle& style, const engine::Rect& rect,
              const engine::Mat4& toTarget, float pixelsPerUnit, bool coarseSize, SpriteBatch& batch);
    // Quads drawn by the last Draw calls since ResetCounters.
    int GlyphCount() const { return _glyphs; }
    void ResetCounters() { _glyphs = 0; }

    // One UTF-8 character at text[i]; advances i. Bad bytes read as U+FFFD.
    static uint32_t NextCodepoint(const std::string& text, size_t& i);
    // A glyph size on a coarse scale, so zooming world-space text does not open a face per frame.
    static int CoarsePixels(float pixels);

private:
    struct Segment {
        std::string text;
        FontFace* face = nullptr;
        float unitsPerPixel = 1.0f;
        engine::Color color;
        float width = 0.0f; // local units
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0.0f;
    };
    float Advance(FontFace& face, const std::string& text);
    void Layout(const std::string& text, const TextStyle& style, float pixelsPerUnit, bool coarse);

    FontLibrary& _fonts;
    GlyphAtlas& _atlas;
    std::vector<Line> _lines;
    int _glyphs = 0;
};

} // namespace app
