/*
 * Turns PNG files into RGBA pixel buffers and offers that to Resources as the loader for
 * TexturePixels. LoadFromResources resolves the path, reads the whole file and hands the bytes to
 * Decode, which can also be called directly with bytes from elsewhere.
 */
#include "engine/ui/TexturePixels.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>

// The one definition of stb_image in the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::shared_ptr<TexturePixels> TexturePixels::Decode(const std::vector<uint8_t>& bytes,
                                                     const std::string& source) {
    // stb_image takes the length as an int, so a larger buffer has to be turned away before the
    // cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error(source, ": not a PNG image (", bytes.size(), " bytes)");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // STBI_rgb_alpha makes the result 4 bytes per pixel whatever the file holds; `channels`
    // receives the file's own count and must not be used to size the buffer.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels,
                                          STBI_rgb_alpha);
    if (!data) {
        Log::Error(source, ": cannot decode the image: ", stbi_failure_reason());
        return nullptr;
    }
    auto pixels = std::make_shared<TexturePixels>();
    pixels->width = w;
    pixels->height = h;
    // Widened before multiplying, so the product is not computed in int. A 2 by 3 image copies 24
    // bytes.
    pixels->rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The buffer belongs to stb_image and is released only after the copy above.
    stbi_image_free(data);
    return pixels;
}

std::shared_ptr<TexturePixels> TexturePixels::LoadFromResources(const std::string& path) {
    // An empty result means the path was refused, which is logged apart from a file that does not
    // open.
    std::string file = Resources::FilePath(path, ".png");
    if (file.empty()) {
        Log::Error("Resources: refused the unsafe texture path '", path, "'");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: no texture at ", file);
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream buffer iterators read raw bytes and skip no whitespace.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file);
}

void TexturePixels::RegisterLoader() {
    Resources::RegisterLoader<TexturePixels>(&TexturePixels::LoadFromResources);
}

} // namespace engine
