#pragma once
// A framebuffer of its own (colour and depth) to draw frames into without showing them.

#include <epoxy/gl.h>

namespace app {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False (logged) when the driver refuses the framebuffer.
    bool Create(int width, int height);
    void Bind() const;
    static void BindWindow();
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

} // namespace app
