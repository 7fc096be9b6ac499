/*
 * Gathers triangles in memory and sends them to GL together. Shapes are turned into vertices at
 * once, while the texture and matrix are held for the whole queue, so changing either first draws
 * what is waiting. Init must succeed before anything is flushed, and the owner must call Flush
 * after the last shape, since nothing else draws the remainder.
 */
#include "app/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace app {

namespace {

const char* Vertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* Fragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

// Clamped first so that values outside 0 to 1 do not wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f));
}

} // namespace

// GL ignores the name 0, so this also holds when Init never ran or failed.
SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_buffer);
}

bool SpriteBatch::Init() {
    if (!_program.Build("sprite batch", Vertex, Fragment)) return false;
    _matrixUniform = _program.Uniform("uMatrix");
    _textureUniform = _program.Uniform("uTexture");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    // The vertex array remembers the attribute layout and the buffer each attribute reads, so
    // Flush need not describe them again. The locations match those in the vertex shader.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes back to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glBindVertexArray(0);
    _vertices.reserve(4096);
    return true;
}

void SpriteBatch::SetMatrix(const engine::Mat4& matrix) {
    // Compares bytes, so equal values stored differently, such as 0 and -0, merely cost an extra
    // draw call.
    if (std::memcmp(matrix.m, _matrix.m, sizeof(_matrix.m)) == 0) return;
    // Has to come before the assignment, or the waiting vertices would be drawn with the new
    // matrix.
    Flush();
    _matrix = matrix;
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == _texture) return;
    // The waiting triangles still belong to the old texture.
    Flush();
    _texture = texture;
}

BatchVertex SpriteBatch::MakeVertex(const engine::Vec3& p, engine::Vec2 uv, const engine::Color& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void SpriteBatch::Quad(const engine::Vec3 corners[4], engine::Vec2 uvMin, engine::Vec2 uvMax,
                       const engine::Color& color) {
    BatchVertex a = MakeVertex(corners[0], uvMin, color);
    BatchVertex b = MakeVertex(corners[1], {uvMax.x, uvMin.y}, color);
    BatchVertex c = MakeVertex(corners[2], uvMax, color);
    BatchVertex d = MakeVertex(corners[3], {uvMin.x, uvMax.y}, color);
    // Two triangles sharing the diagonal from a to c, six vertices in all, as there is no index
    // buffer.
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void SpriteBatch::Rect(const engine::Rect& r, engine::Vec2 uvMin, engine::Vec2 uvMax,
                       const engine::Color& color) {
    const engine::Vec3 corners[4] = {{r.xMin(), r.yMin(), 0.0f},
                                     {r.xMax(), r.yMin(), 0.0f},
                                     {r.xMax(), r.yMax(), 0.0f},
                                     {r.xMin(), r.yMax(), 0.0f}};
    Quad(corners, uvMin, uvMax, color);
}

void SpriteBatch::Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    _vertices.insert(_vertices.end(), {a, b, c});
}

// Leaves the program and texture bound and keeps the current texture and matrix for the next
// shapes. An empty queue makes no call and is not counted.
void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    glUseProgram(_program.Id());
    glUniformMatrix4fv(_matrixUniform, 1, GL_FALSE, _matrix.m);
    glUniform1i(_textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    // The vertex array does not hold this binding, and the uploads below go to whichever buffer is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // At least doubles when it grows: from 1000, a need of 1500 gives 2000 and a need of 5000
    // gives 5000. It never shrinks.
    if (_vertices.size() > _capacity) _capacity = std::max(_vertices.size(), _capacity * 2);
    // Fresh storage for the same buffer each time, so the upload never waits for the last draw from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(BatchVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(BatchVertex)),
                    _vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // Empties the queue but keeps its memory for the next batch.
    _vertices.clear();
    ++_drawCalls;
}

} // namespace app
