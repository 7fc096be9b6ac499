/*
 * Turns raw pixels into a PNG in memory and then writes those bytes to disk; a failing step is
 * logged and ends the call with false.
 */
#include "app/render/Screenshot.h"

#include "engine/core/Log.h"

#include <fstream>

// The one definition of stb_image_write in the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

namespace {
// stb_image_write hands over encoded bytes here; `context` is the vector given to
// stbi_write_png_to_func.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast makes the product size_t, so large sizes do not overflow int. A 2 by 2 picture
    // needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        engine::Log::Error("screenshot: no picture to write to ", path);
        return false;
    }
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    std::vector<uint8_t> png;
    // The stride of width * 4 means rows follow each other without padding.
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, opaque.data(), width * 4)) {
        engine::Log::Error("screenshot: the PNG for ", path, " could not be encoded");
        return false;
    }
    // Opened only after encoding succeeded, so a failed encode leaves an existing file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
        engine::Log::Error("screenshot: cannot write ", path);
        return false;
    }
    return true;
}

} // namespace app
