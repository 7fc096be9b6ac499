#pragma once
// The DejaVu fonts through SDL_ttf: one face per font file and pixel size, opened on first use, and
// each face's glyphs rendered into the glyph atlas the first time they are drawn.

#include "app/render/GlyphAtlas.h"
#include "engine/ui/TextMetrics.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace app {

struct Glyph {
    uint32_t source = 0; // the character drawn: itself, or '?' when the font lacks it
    bool rendered = false;
    bool visible = false; // has ink (a space has none)
    int advance = 0;      // pixels
    AtlasSlot slot;
    int offsetX = 0; // from the pen to the picture's left edge
    int offsetY = 0; // from the line's top down to the picture's top
    int width = 0, height = 0;
};

struct FontFace {
    TTF_Font* font = nullptr;
    int pixels = 0;
    int ascent = 0;
    int lineSkip = 0;
    bool kerning = false;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

class FontLibrary {
public:
    static constexpr const char* DefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* DefaultFamily = "DejaVuSans";
    static constexpr int MaxPixels = 256;

    explicit FontLibrary(GlyphAtlas& atlas) : _atlas(atlas) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (logged) when SDL_ttf does not start or the default font is missing.
    bool Init(const std::string& folder = DefaultFolder);
    // The face of a family ("" for DejaVu Sans) and style at a pixel size (clamped to 1..MaxPixels);
    // an unknown family falls back to DejaVu Sans with a warning. Null only when no font opens.
    FontFace* Face(const std::string& family, engine::FontStyle style, int pixels);
    // The glyph's advance, without drawing it.
    const Glyph& Measure(FontFace& face, uint32_t codepoint);
    // The glyph with its picture in the atlas.
    const Glyph& Render(FontFace& face, uint32_t codepoint);
    int Kerning(FontFace& face, uint32_t previous, uint32_t codepoint) const;

private:
    std::string FilePath(const std::string& family, engine::FontStyle style);
    Glyph& Entry(FontFace& face, uint32_t codepoint);

    GlyphAtlas& _atlas;
    std::string _folder;
    bool _started = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> _faces;
    std::map<std::pair<std::string, int>, std::string> _paths; // (family, style) to a file
    std::vector<uint8_t> _alpha;
};

} // namespace app
