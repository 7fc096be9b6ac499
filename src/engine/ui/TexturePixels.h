#pragma once
// The decoded pixels of a PNG under assets/, for whoever uploads textures (the app's renderer):
//   Resources::Load<TexturePixels>(sprite->texture) reads assets/<texture>.png.
// A missing or broken file is a logged error naming the file, and a null result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TexturePixels {
    int width = 0;
    int height = 0;
    // Rows from the top, 4 bytes (RGBA) per pixel.
    std::vector<uint8_t> rgba;

    static std::shared_ptr<TexturePixels> LoadFromResources(const std::string& path);
    // Decodes PNG bytes; `source` names them in the error.
    static std::shared_ptr<TexturePixels> Decode(const std::vector<uint8_t>& bytes,
                                                 const std::string& source);
    static void RegisterLoader();
};

} // namespace engine
