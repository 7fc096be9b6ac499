#pragma once
// Writes a frame's pixels as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Screenshot {
public:
    // `rgba` rows from the top; written fully opaque. False (logged) when the file cannot be written.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

} // namespace app
