// The primitive shapes' triangles: the size of the collider of the same name, normals pointing out,
// and every triangle turned so the camera sees its outer side (the renderer culls the others).

#include "app/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Bounds Of(const app::PrimitiveMesh& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
                 std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
                 std::max(b.max.z, v.position.z)};
    }
    return b;
}

TEST(PrimitiveMesh, EachShapeHasTheSizeOfItsCollider) {
    struct Case {
        PrimitiveShape shape;
        Vec3 half;
    };
    const Case cases[] = {
        {PrimitiveShape::Cube, {0.5f, 0.5f, 0.5f}},    {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}}, {PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
        {PrimitiveShape::Plane, {5.0f, 0.0f, 5.0f}},   {PrimitiveShape::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        Bounds b = Of(app::PrimitiveMesh::Build(c.shape));
        EXPECT_NEAR(b.max.x, c.half.x, 1e-5f);
        EXPECT_NEAR(b.max.y, c.half.y, 1e-5f);
        EXPECT_NEAR(b.max.z, c.half.z, 1e-5f);
        EXPECT_NEAR(b.min.x, -c.half.x, 1e-5f);
        EXPECT_NEAR(b.min.y, -c.half.y, 1e-5f);
        EXPECT_NEAR(b.min.z, -c.half.z, 1e-5f);
    }
}

TEST(PrimitiveMesh, TrianglesFaceOutAndWindTheWayTheCameraSeesThem) {
    for (int s = 0; s < 6; ++s) {
        auto shape = static_cast<PrimitiveShape>(s);
        SCOPED_TRACE(s);
        app::PrimitiveMesh mesh = app::PrimitiveMesh::Build(shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int facing = 0, triangles = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& c = mesh.vertices[mesh.indices[i + 2]];
            Vec3 cross = Vec3::Cross(b.position - a.position, c.position - a.position);
            if (cross.Length() < 1e-7f) continue; // the poles' slivers
            ++triangles;
            Vec3 centre = (a.position + b.position + c.position) / 3.0f;
            Vec3 normal = (a.normal + b.normal + c.normal).Normalized();
            // Outward normals; a flat shape's "out" is its normal's side.
            if (shape != PrimitiveShape::Plane && shape != PrimitiveShape::Quad) {
                EXPECT_GT(Vec3::Dot(normal, centre), 0.0f) << "a normal points in";
            }
            // Seen from the outside, counter-clockwise on screen: the cross product points in (the
            // camera's left-handed axes).
            if (Vec3::Dot(cross, normal) < 0.0f) ++facing;
        }
        EXPECT_EQ(facing, triangles);
        for (const auto& v : mesh.vertices)
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
    }
    // The quad and the plane face the way their colliders do.
    EXPECT_EQ(app::PrimitiveMesh::Build(PrimitiveShape::Quad).vertices[0].normal, (Vec3{0, 0, -1}));
    EXPECT_EQ(app::PrimitiveMesh::Build(PrimitiveShape::Plane).vertices[0].normal, (Vec3{0, 1, 0}));
}

} // namespace
