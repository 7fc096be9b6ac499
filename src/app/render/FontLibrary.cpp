/*
 * Finds font files, opens them per pixel size and fills each face's glyph table on demand. Face
 * asks FilePath for a file and caches the opened face by path and size. Measure and Render both go
 * through Entry, so a glyph's metrics are read once, while its picture is made and put in the
 * atlas only when Render first needs it. Init has to run before Face, which gives null until
 * SDL_ttf has started.
 */
#include "app/render/FontLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace app {

namespace {

// Slanted files are named either Italic or Oblique depending on the family, and the flag picks
// which to try. Bold and Normal give the same suffix both ways.
const char* StyleSuffix(engine::FontStyle style, bool italicName) {
    switch (style) {
    case engine::FontStyle::Bold:
        return "-Bold";
    case engine::FontStyle::Italic:
        return italicName ? "-Italic" : "-Oblique";
    case engine::FontStyle::BoldAndItalic:
        return italicName ? "-BoldItalic" : "-BoldOblique";
    case engine::FontStyle::Normal:
        break;
    }
    return "";
}

// Stands in for a character the font does not have.
constexpr uint32_t Replacement = '?';

} // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, face] : _faces)
        if (face->font) TTF_CloseFont(face->font);
    _faces.clear();
    if (_started) TTF_Quit();
}

bool FontLibrary::Init(const std::string& folder) {
    _folder = folder;
    if (TTF_Init() != 0) {
        engine::Log::Error("text: SDL_ttf does not start: ", TTF_GetError());
        return false;
    }
    // Set before the check for the default font, so that SDL_ttf is shut down later even when Init
    // returns false.
    _started = true;
    std::string path = _folder + "/" + DefaultFamily + ".ttf";
    if (!std::filesystem::exists(path)) {
        engine::Log::Error("text: the font ", path,
                           " is missing (Debian package fonts-dejavu-core); texts are not drawn");
        return false;
    }
    return true;
}

std::string FontLibrary::FilePath(const std::string& family, engine::FontStyle style) {
    auto key = std::make_pair(family, static_cast<int>(style));
    // An empty result is remembered too, so the disk is searched and a missing family reported
    // once per family and style.
    if (auto it = _paths.find(key); it != _paths.end()) return it->second;
    std::string name = family.empty() ? DefaultFamily : family;
    std::string found;
    for (bool italicName : {false, true}) {
        std::string candidate = _folder + "/" + name + StyleSuffix(style, italicName) + ".ttf";
        if (std::filesystem::exists(candidate)) {
            found = candidate;
            break;
        }
    }
    // A family without the asked style goes to the default family in that style, not to its own
    // normal file; from there the last resort is the default normal file. Asking for an unknown
    // family in bold thus tries its own bold, default bold, then default normal. The default
    // family in normal style does not recurse, which ends the chain, possibly with an empty path.
    if (found.empty() && !family.empty()) {
        engine::Log::Warning("text: no font '", family, "' in ", _folder, "; using ", DefaultFamily);
        found = FilePath("", style);
    } else if (found.empty() && style != engine::FontStyle::Normal) {
        found = FilePath("", engine::FontStyle::Normal);
    }
    _paths[key] = found;
    return found;
}

FontFace* FontLibrary::Face(const std::string& family, engine::FontStyle style, int pixels) {
    if (!_started) return nullptr;
    pixels = std::clamp(pixels, 1, MaxPixels);
    std::string path = FilePath(family, style);
    if (path.empty()) return nullptr;
    // Keyed by the file found, not the family asked for, so families that fall back to the same
    // file share one face and its glyphs.
    auto key = std::make_pair(path, pixels);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second.get();
    auto face = std::make_unique<FontFace>();
    face->font = TTF_OpenFont(path.c_str(), pixels);
    if (!face->font) {
        engine::Log::Error("text: cannot open ", path, ": ", TTF_GetError());
        _faces[key] = nullptr;
        return nullptr;
    }
    face->pixels = pixels;
    face->ascent = TTF_FontAscent(face->font);
    face->lineSkip = TTF_FontLineSkip(face->font);
    face->kerning = TTF_GetFontKerning(face->font) != 0;
    FontFace* result = face.get();
    _faces[key] = std::move(face);
    return result;
}

Glyph& FontLibrary::Entry(FontFace& face, uint32_t codepoint) {
    if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return it->second;
    Glyph glyph;
    // The entry stays under the asked codepoint while its metrics and picture come from the
    // replacement.
    glyph.source = TTF_GlyphIsProvided32(face.font, codepoint) ? codepoint : Replacement;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, glyph.source, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = advance;
    // SDL_ttf's picture of a glyph starts at the pen or, for glyphs reaching left of it, at minX.
    glyph.offsetX = std::min(0, minX);
    return face.glyphs.emplace(codepoint, glyph).first->second;
}

const Glyph& FontLibrary::Measure(FontFace& face, uint32_t codepoint) {
    return Entry(face, codepoint);
}

const Glyph& FontLibrary::Render(FontFace& face, uint32_t codepoint) {
    Glyph& glyph = Entry(face, codepoint);
    if (glyph.rendered) return glyph;
    // Set before the work, so a glyph that cannot be drawn or placed is not tried again on each
    // use.
    glyph.rendered = true;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.font, glyph.source, SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;
    // This format puts alpha in the top byte of each 32-bit pixel, where alphaAt reads it. Rows
    // are stepped by pitch, which counts bytes and may include padding.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return glyph;
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Only the rows with ink go into the atlas.
    int top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                // The first pixel with ink settles the row. Ink in rows 5 to 14 gives top = 5 and
                // a height of 14 - 5 + 1 = 10.
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    // A picture without ink, such as a space, leaves bottom at -1 and takes no room in the atlas;
    // its advance still counts.
    if (bottom >= top) {
        glyph.width = argb->w;
        glyph.height = bottom - top + 1;
        // Keeps the number of rows cut off above, so the trimmed picture can still be placed at
        // its proper height.
        glyph.offsetY = top;
        // One buffer reused for all glyphs, packed without the surface's row padding.
        _alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                _alpha[static_cast<size_t>(y) * glyph.width + x] = alphaAt(x, top + y);
        glyph.visible = _atlas.Place(glyph.width, glyph.height, _alpha, glyph.slot);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

int FontLibrary::Kerning(FontFace& face, uint32_t previous, uint32_t codepoint) const {
    // A previous codepoint of 0 means there is nothing to kern against.
    if (!face.kerning || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face.font, previous, codepoint);
}

} // namespace app
