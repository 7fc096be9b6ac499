#pragma once
// Draws primitive shapes lit by one directional light and an ambient term, in their material
// colours. Each shape's mesh is uploaded once; every frame the shapes' instances (world matrix,
// normal matrix, colour) go into one buffer per shape and opaque shapes draw in one instanced call
// each. See-through ones draw after them, far to near.

#include "app/render/ShaderProgram.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <vector>

namespace app {

class MeshDrawer {
public:
    static constexpr int ShapeCount = 6;

    MeshDrawer() = default;
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    bool Init();
    // Starts a frame's list for one camera.
    void Begin(const engine::Mat4& viewProjection, const engine::Vec3& cameraPosition);
    void Add(engine::PrimitiveShape shape, const engine::Mat4& world, const engine::Color& color);
    // Draws what was added; depth testing is on, writes only for the opaque shapes.
    void Draw();
    int DrawCalls() const { return _drawCalls; }

    // How the light shades a surface facing `normal` (world space): 1 for surfaces facing the
    // camera's usual view, darker for the others.
    static float Shade(const engine::Vec3& normal);

private:
    struct Instance {
        float world[16];
        float normal[9];
        float color[4];
    };
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        size_t capacity = 0; // instances the buffer holds
        std::vector<Instance> opaque;
    };
    struct SeeThrough {
        int shape;
        float distance;
        Instance instance;
    };
    void Upload(Shape& shape, const Instance* data, size_t count);

    ShaderProgram _program;
    GLint _viewProjection = -1, _toLight = -1, _ambient = -1, _diffuse = -1;
    std::array<Shape, ShapeCount> _shapes;
    std::vector<SeeThrough> _seeThrough;
    std::vector<Instance> _run;
    engine::Mat4 _viewProjectionMatrix;
    engine::Vec3 _cameraPosition;
    int _drawCalls = 0;
};

} // namespace app
