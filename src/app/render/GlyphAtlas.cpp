/*
 * Packs alpha pictures left to right on shelves in square textures and reports where each one
 * landed as a page number and texture coordinates. Only the newest page takes pictures; when one
 * does not fit there, a new page opens and the older ones stay as they are. Init must run before
 * anything else, because Place and WhiteTexture expect a first page.
 */
#include "app/render/GlyphAtlas.h"

#include <algorithm>

namespace app {

namespace {
constexpr int Padding = 1; // keeps linear filtering from reading a neighbour
constexpr int WhiteBlock = 4;
} // namespace

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : _pages)
        glDeleteTextures(1, &p.texture);
}

void GlyphAtlas::AddPage() {
    Page page;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Transparent white, so filtering at glyph edges never darkens the colour.
    std::vector<uint8_t> clear(static_cast<size_t>(PageSize) * PageSize * 4, 0);
    for (size_t i = 0; i < clear.size(); i += 4)
        clear[i] = clear[i + 1] = clear[i + 2] = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSize, PageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _pages.push_back(page);
}

bool GlyphAtlas::Init() {
    AddPage();
    AtlasSlot white;
    std::vector<uint8_t> opaque(WhiteBlock * WhiteBlock, 255);
    if (!Place(WhiteBlock, WhiteBlock, opaque, white)) return false;
    // The block covers texels 1 to 5 on both axes, so this is 3/1024: a point with white texels on
    // every side, which linear filtering cannot tint.
    _whiteUv = (white.uvMin + white.uvMax) * 0.5f;
    return true;
}

// Finds room and claims it. With cursorX at 1000, a width of 30 needs 1031 of 1024 texels, so a
// new shelf starts below the tallest picture of the current one. A failed call may already have
// closed that shelf.
bool GlyphAtlas::Fit(Page& page, int width, int height, int& x, int& y) {
    if (page.cursorX + width + Padding > PageSize) {
        page.shelfY += page.shelfHeight + Padding;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + height + Padding > PageSize) return false;
    x = page.cursorX + Padding;
    y = page.shelfY + Padding;
    page.cursorX += width + Padding;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

bool GlyphAtlas::Place(int width, int height, const std::vector<uint8_t>& alpha, AtlasSlot& out) {
    // The largest side accepted is 1022, a page less its padding on both sides, so whatever passes
    // here fits on an empty page.
    if (width <= 0 || height <= 0 || width + 2 * Padding > PageSize || height + 2 * Padding > PageSize)
        return false;
    int x = 0, y = 0;
    if (!Fit(_pages.back(), width, height, x, y)) {
        AddPage();
        if (!Fit(_pages.back(), width, height, x, y)) return false;
    }
    _scratch.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < alpha.size() && i * 4 < _scratch.size(); ++i) {
        _scratch[i * 4] = _scratch[i * 4 + 1] = _scratch[i * 4 + 2] = 255;
        _scratch[i * 4 + 3] = alpha[i];
    }
    glBindTexture(GL_TEXTURE_2D, _pages.back().texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, _scratch.data());
    const float s = 1.0f / PageSize;
    out.page = static_cast<int>(_pages.size()) - 1;
    out.uvMin = {static_cast<float>(x) * s, static_cast<float>(y) * s};
    out.uvMax = {static_cast<float>(x + width) * s, static_cast<float>(y + height) * s};
    return true;
}

} // namespace app
