/*
 * Loads a picture on first request, uploads it to GL and hands back the same texture from then on.
 * Get owns what it stores and the destructor deletes it, while a direct caller of Upload owns the
 * result.
 */
#include "app/render/TextureCache.h"

#include "engine/core/Resources.h"
#include "engine/ui/TexturePixels.h"

namespace app {

// Makes GL calls, so the context must still be current here. Entries of 0 are failed loads and
// have nothing to delete.
TextureCache::~TextureCache() {
    for (auto& [path, texture] : _textures)
        if (texture) glDeleteTextures(1, &texture);
}

// Leaves the new texture bound and the unpack alignment at 1.
GLuint TextureCache::Upload(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint TextureCache::Get(const std::string& path) {
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second;
    GLuint texture = 0;
    // A failed read is remembered as 0, so it is not tried again every frame.
    if (auto pixels = engine::Resources::Load<engine::TexturePixels>(path);
        pixels && pixels->width > 0 && pixels->height > 0)
        texture = Upload(pixels->width, pixels->height, pixels->rgba.data());
    _textures.emplace(path, texture);
    return texture;
}

} // namespace app
