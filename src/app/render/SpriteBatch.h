#pragma once
// Coloured, textured triangles streamed through one vertex buffer: lines, trails, particles,
// sprites, canvases and the ad card. A draw call is made only when the texture or the matrix
// changes, or at Flush. Untextured shapes use the white texel of the glyph atlas, so text and plain
// rectangles share calls.

#include "app/render/ShaderProgram.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace app {

struct BatchVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init();
    // Positions are multiplied by `matrix`; a change flushes what came before.
    void SetMatrix(const engine::Mat4& matrix);
    void SetTexture(GLuint texture);

    // Corners in order around the quad (lower-left, lower-right, upper-right, upper-left) with the
    // texture coordinates of the lower-left and upper-right corners.
    void Quad(const engine::Vec3 corners[4], engine::Vec2 uvMin, engine::Vec2 uvMax,
              const engine::Color& color);
    // Axis-aligned rectangle at depth 0.
    void Rect(const engine::Rect& r, engine::Vec2 uvMin, engine::Vec2 uvMax, const engine::Color& color);
    void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    static BatchVertex MakeVertex(const engine::Vec3& p, engine::Vec2 uv, const engine::Color& color);

    // Draws everything queued with the current blend and depth state.
    void Flush();
    int DrawCalls() const { return _drawCalls; }
    void ResetCounters() { _drawCalls = 0; }

private:
    ShaderProgram _program;
    GLint _matrixUniform = -1, _textureUniform = -1;
    GLuint _vao = 0, _buffer = 0;
    size_t _capacity = 0; // vertices the buffer holds
    std::vector<BatchVertex> _vertices;
    engine::Mat4 _matrix;
    GLuint _texture = 0;
    int _drawCalls = 0;
};

} // namespace app
