/*
 * Collects shape instances for one view and draws them with instancing, opaque ones first and
 * see-through ones blended over them. Init builds a vertex array per shape; after that each view
 * needs Begin, then any number of Add calls, then Draw. Begin empties the lists and zeroes the
 * call count, so DrawCalls covers only the view since the last Begin. Opaque and see-through draws
 * of a shape share its instance buffer, which Upload refills before each call.
 */
#include "app/render/MeshDrawer.h"

#include "app/render/PrimitiveMesh.h"

#include <algorithm>
#include <cstddef>

namespace app {

using engine::Vec3;

namespace {

// The locations must match the attribute setup in Init: 0 and 1 advance per vertex, 2 to 9 per
// instance. A matrix attribute takes one location per column, hence four for the world matrix and
// three for the normal matrix.
const char* Vertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    gl_Position = uViewProjection * (world * vec4(aPosition, 1.0));
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
}
)";

// The normal is normalized again because both the normal matrix and interpolation across a
// triangle change its length. Shade repeats this formula on the CPU, so the two must change
// together.
const char* Fragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 oColor;
void main() {
    float light = min(uAmbient + uDiffuse * max(dot(normalize(vNormal), uToLight), 0.0), 1.0);
    oColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// From the upper right, in front of the scene: faces turned to the camera get the full colour.
const Vec3 ToLight = Vec3(0.3f, 0.6f, -1.0f).Normalized();
// With Diffuse the sum can reach 1.1 and is capped at 1, so full colour starts at a cosine of 0.8.
// A face towards -z has about 0.83 and gets full colour, one facing up gets about 0.85 of it, and
// one turned away keeps 0.6.
constexpr float Ambient = 0.6f;
constexpr float Diffuse = 0.5f;

// The inverse transpose of the matrix's upper 3x3, column-major: it carries normals through scale.
void NormalMatrix(const engine::Mat4& m, float out[9]) {
    // Elements 0 to 2 are the first column, 4 to 6 the second and 8 to 10 the third. For a scale
    // of (2, 1, 1) the determinant is 2 and the result's diagonal is (0.5, 1, 1), which keeps
    // normals perpendicular to the stretched surface.
    const float* a = m.m;
    float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[9] * a[2] - a[1] * a[10], c02 = a[1] * a[6] - a[5] * a[2];
    float det = a[0] * c00 + a[4] * c01 + a[8] * c02;
    // A shape flattened to a plane has no inverse, so its normals pass through unchanged instead
    // of being divided by zero.
    if (std::fabs(det) < 1e-12f) {
        for (int i = 0; i < 9; ++i)
            out[i] = (i % 4 == 0) ? 1.0f : 0.0f;
        return;
    }
    float inv = 1.0f / det;
    // The cofactors over the determinant are the inverse transposed.
    out[0] = c00 * inv;
    out[1] = (a[8] * a[6] - a[4] * a[10]) * inv;
    out[2] = (a[4] * a[9] - a[8] * a[5]) * inv;
    out[3] = c01 * inv;
    out[4] = (a[0] * a[10] - a[8] * a[2]) * inv;
    out[5] = (a[8] * a[1] - a[0] * a[9]) * inv;
    out[6] = c02 * inv;
    out[7] = (a[4] * a[2] - a[0] * a[6]) * inv;
    out[8] = (a[0] * a[5] - a[4] * a[1]) * inv;
}

} // namespace

float MeshDrawer::Shade(const Vec3& normal) {
    return std::min(Ambient + Diffuse * std::max(Vec3::Dot(normal.Normalized(), ToLight), 0.0f), 1.0f);
}

MeshDrawer::~MeshDrawer() {
    for (Shape& s : _shapes) {
        glDeleteVertexArrays(1, &s.vao);
        GLuint buffers[] = {s.vertices, s.indices, s.instances};
        glDeleteBuffers(3, buffers);
    }
}

bool MeshDrawer::Init() {
    if (!_program.Build("mesh", Vertex, Fragment)) return false;
    _viewProjection = _program.Uniform("uViewProjection");
    _toLight = _program.Uniform("uToLight");
    _ambient = _program.Uniform("uAmbient");
    _diffuse = _program.Uniform("uDiffuse");
    // The loop index doubles as the enum value, and Add indexes the same array by shape, so the
    // shapes must be numbered from 0 to ShapeCount - 1.
    for (int i = 0; i < ShapeCount; ++i) {
        PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<engine::PrimitiveShape>(i));
        Shape& s = _shapes[static_cast<size_t>(i)];
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vertices);
        glGenBuffers(1, &s.indices);
        glGenBuffers(1, &s.instances);
        // The vertex array records the attribute pointers, the buffer each one reads and the index
        // buffer, so Draw only has to bind this one object.
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());

        // Pointers set from here on read the instance buffer. It has no storage yet; Upload
        // supplies that under the same buffer name, so the pointers stay valid.
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(2 + k);
            glVertexAttribPointer(
                2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(offsetof(Instance, world) + k * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + k, 1);
        }
        for (GLuint k = 0; k < 3; ++k) {
            glEnableVertexAttribArray(6 + k);
            glVertexAttribPointer(
                6 + k, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(offsetof(Instance, normal) + k * 3 * sizeof(float)));
            glVertexAttribDivisor(6 + k, 1);
        }
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(9, 1);
    }
    // Unbinding keeps a later index buffer binding from changing the last shape's vertex array.
    glBindVertexArray(0);
    return true;
}

void MeshDrawer::Begin(const engine::Mat4& viewProjection, const Vec3& cameraPosition) {
    _viewProjectionMatrix = viewProjection;
    _cameraPosition = cameraPosition;
    for (Shape& s : _shapes)
        s.opaque.clear();
    _seeThrough.clear();
    _drawCalls = 0;
}

// Alpha picks the path: 0 or less is dropped, 1 or more goes to the shape's opaque list, and
// anything between joins the list sorted by distance. A shape outside the known range is ignored.
void MeshDrawer::Add(engine::PrimitiveShape shape, const engine::Mat4& world, const engine::Color& color) {
    if (color.a <= 0.0f) return;
    Instance instance;
    std::copy(world.m, world.m + 16, instance.world);
    NormalMatrix(world, instance.normal);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    int index = static_cast<int>(shape);
    if (index < 0 || index >= ShapeCount) return;
    if (color.a >= 1.0f) {
        _shapes[static_cast<size_t>(index)].opaque.push_back(instance);
        return;
    }
    // Elements 12 to 14 hold the translation. Squared distance sorts the same as distance and
    // saves the root; it is measured to the centre, not to the nearest surface.
    Vec3 centre(world.m[12], world.m[13], world.m[14]);
    _seeThrough.push_back({index, (centre - _cameraPosition).SqrLength(), instance});
}

void MeshDrawer::Upload(Shape& s, const Instance* data, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    // Capacity at least doubles when it grows: from 10, a count of 11 gives 20 and a count of 25
    // gives 25.
    if (count > s.capacity) s.capacity = std::max(count, s.capacity * 2);
    // Fresh storage for the same buffer each time, so the upload never waits for the last draw from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.capacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Instance)), data);
}

void MeshDrawer::Draw() {
    glUseProgram(_program.Id());
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, _viewProjectionMatrix.m);
    glUniform3f(_toLight, ToLight.x, ToLight.y, ToLight.z);
    glUniform1f(_ambient, Ambient);
    glUniform1f(_diffuse, Diffuse);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (Shape& s : _shapes) {
        if (s.opaque.empty()) continue;
        Upload(s, s.opaque.data(), s.opaque.size());
        glBindVertexArray(s.vao);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(s.opaque.size()));
        ++_drawCalls;
    }
    if (!_seeThrough.empty()) {
        // Blending needs the farther shape in place first; equal distances keep the order they
        // were added in.
        std::stable_sort(_seeThrough.begin(), _seeThrough.end(),
                         [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // See-through shapes are still tested against the opaque ones, but without depth writes
        // they cannot hide one another.
        glDepthMask(GL_FALSE);
        // Runs of one shape keep the far-to-near order and share a call.
        for (size_t i = 0; i < _seeThrough.size();) {
            // Only neighbours in the sorted list are joined, so shapes 0, 0, 1, 0 take three
            // calls.
            int shape = _seeThrough[i].shape;
            _run.clear();
            for (; i < _seeThrough.size() && _seeThrough[i].shape == shape; ++i)
                _run.push_back(_seeThrough[i].instance);
            Shape& s = _shapes[static_cast<size_t>(shape)];
            Upload(s, _run.data(), _run.size());
            glBindVertexArray(s.vao);
            glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(_run.size()));
            ++_drawCalls;
        }
        // A later depth clear would have no effect with writes still off.
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

} // namespace app
