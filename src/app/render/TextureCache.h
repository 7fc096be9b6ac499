#pragma once
// GL textures of the PNG pictures under assets/, each uploaded the first time it is drawn and kept
// for the life of the renderer.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace app {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of assets/<path>.png; 0 when it cannot be read (the loader logs why, once).
    GLuint Get(const std::string& path);

    // A texture from RGBA rows, top row first, with linear filtering and clamped edges.
    static GLuint Upload(int width, int height, const unsigned char* rgba);

private:
    std::unordered_map<std::string, GLuint> _textures;
};

} // namespace app
