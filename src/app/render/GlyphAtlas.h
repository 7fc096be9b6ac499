#pragma once
// Pages of glyph pictures (white, with coverage in alpha) packed in shelves. Page 0 starts with a
// white block whose centre texel stands in for "no texture", so text and plain shapes share a
// texture. A full page opens another; glyphs are uploaded once.

#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace app {

struct AtlasSlot {
    int page = 0;
    engine::Vec2 uvMin; // top-left texel corner (v grows downwards, as the rows were given)
    engine::Vec2 uvMax;
};

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Init();
    GLuint PageTexture(int page) const { return _pages[static_cast<size_t>(page)].texture; }
    GLuint WhiteTexture() const { return PageTexture(0); }
    engine::Vec2 WhiteUv() const { return _whiteUv; }
    // Copies a width x height block of alpha values (rows from the top) into a page; false when it
    // cannot fit on a page at all.
    bool Place(int width, int height, const std::vector<uint8_t>& alpha, AtlasSlot& out);

private:
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Fit(Page& page, int width, int height, int& x, int& y);
    void AddPage();

    std::vector<Page> _pages;
    engine::Vec2 _whiteUv;
    std::vector<uint8_t> _scratch;
};

} // namespace app
