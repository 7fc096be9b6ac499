#pragma once
// The screen's size in pixels and its density. None of them is ever 0, so code may divide by them.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // A width or height of 0 or below refuses the whole call with a warning.
    static void SetSize(int width, int height);
    // 0, below, infinite or not a number is refused with a warning.
    static void SetDpi(float dpi);
    // 1080x1920 at 160 dpi; for tests.
    static void Reset();
};

} // namespace engine
