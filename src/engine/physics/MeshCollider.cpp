/*
 * Builds a Bullet shape from a named primitive or from the collider's own vertices and triangles.
 * MakeShape tries the round primitives first, as point clouds wrapped in a convex hull; for the
 * rest GetMesh supplies checked triangles, which become a hull when the mesh is convex or has a
 * body, and a triangle mesh otherwise. World scale is multiplied into the points, so a shape fits
 * one scale only.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <cmath>

namespace engine {

namespace {
// Eight shared corners and twelve triangles, two for each face. The caller's vectors are
// overwritten.
void Cube(std::vector<Vec3>& v, std::vector<int>& t) {
    v = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
         {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
         3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}
// One unit square in the x/y plane, facing -z.
void Quad(std::vector<Vec3>& v, std::vector<int>& t) {
    v = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    t = {0, 2, 1, 0, 3, 2};
}
// Ten by ten units in the x/z plane, facing up.
void Plane(std::vector<Vec3>& v, std::vector<int>& t) {
    v = {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}};
    t = {0, 2, 1, 0, 3, 2};
}
// Round primitives as point clouds of their surface: they are convex, so their hull is the shape.
std::vector<Vec3> RoundPoints(const std::string& primitive) {
    // Stays empty for any other name, which tells MakeShape to go on with triangles.
    std::vector<Vec3> points;
    const int around = 16;
    auto ring = [&](float y, float radius) {
        for (int i = 0; i < around; ++i) {
            // Sixteen steps of 22.5 degrees; the point at 360 degrees would repeat the first and
            // is left out.
            float a = 2.0f * Mathf::Pi * static_cast<float>(i) / around;
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
    };
    // Unit-diameter sphere caps around two centres (the same centre for a sphere).
    auto caps = [&](float top, float bottom) {
        for (int k = 0; k <= 4; ++k) {
            // The angle runs from 0 at the widest ring to 90 degrees at the pole. At k = 2 the
            // ring lies 0.354 beyond the centre with radius 0.354; at k = 4 its points shrink
            // together at distance 0.5. For the capsule that puts the ends at y = 1 and -1.
            float a = 0.5f * Mathf::Pi * static_cast<float>(k) / 4.0f;
            ring(top + 0.5f * std::sin(a), 0.5f * std::cos(a));
            ring(bottom - 0.5f * std::sin(a), 0.5f * std::cos(a));
        }
    };
    if (primitive == "Sphere") caps(0.0f, 0.0f);
    if (primitive == "Capsule") caps(0.5f, -0.5f); // two units tall, like the capsule primitive
    if (primitive == "Cylinder") {
        ring(1.0f, 0.5f);
        ring(-1.0f, 0.5f);
    }
    return points;
}
} // namespace

void MeshCollider::Register(Registry& r) {
    ENGINE_COMPONENT(r, MeshCollider)
        .Base<Collider>()
        .Field("primitive", &MeshCollider::_primitive)
        .Field("vertices", &MeshCollider::_vertices)
        .Field("triangles", &MeshCollider::_triangles)
        .Field("convex", &MeshCollider::_convex);
}

void MeshCollider::SetPrimitive(const std::string& primitive) {
    _primitive = primitive;
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> triangles) {
    // GetMesh prefers a named primitive, so the name has to go or the new triangles would be
    // ignored.
    _primitive.clear();
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

// Fills both lists from the primitive or the stored mesh, then keeps the valid triangles. An
// unknown name is logged and leaves the lists as passed in, which from MakeShape means empty.
void MeshCollider::GetMesh(std::vector<Vec3>& vertices, std::vector<int>& triangles) const {
    if (_primitive.empty()) {
        vertices = _vertices;
        triangles = _triangles;
    } else if (_primitive == "Cube") {
        Cube(vertices, triangles);
    } else if (_primitive == "Quad") {
        Quad(vertices, triangles);
    } else if (_primitive == "Plane") {
        Plane(vertices, triangles);
    } else {
        Log::Error("MeshCollider on '", GetTransform().Path(), "': unknown primitive '", _primitive,
                   "' (Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
    }
    // Drop whole triangles that point outside the vertex list, so bad data cannot reach Bullet.
    std::vector<int> valid;
    // Leftover indices that form no triple are reported too: of seven, the loop reads two triples
    // and the last index is left out.
    bool dropped = triangles.size() % 3 != 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        // One bad index rejects its whole triple; with four vertices, 0 to 3 are valid and {0, 2,
        // 4} is dropped.
        for (size_t k = 0; k < 3; ++k)
            ok = ok && triangles[i + k] >= 0 && triangles[i + k] < static_cast<int>(vertices.size());
        if (ok)
            valid.insert(valid.end(), triangles.begin() + static_cast<long>(i),
                         triangles.begin() + static_cast<long>(i) + 3);
        else
            dropped = true;
    }
    if (dropped)
        Log::Error("MeshCollider on '", GetTransform().Path(),
                   "': triangles must be index triples into the vertices; the bad ones are left out");
    triangles = std::move(valid);
}

BuiltShape MeshCollider::MakeShape(const Vec3& scale) const {
    BuiltShape built;
    built.offset = Vec3::Scale(Center(), scale);
    // This has to come before GetMesh, which does not know the round names and would log them as
    // unknown.
    std::vector<Vec3> round = RoundPoints(_primitive);
    if (!round.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, which then runs once after the last
        // point instead of for each one.
        for (const Vec3& p : round)
            hull->addPoint(ToBullet(Vec3::Scale(p, scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        built.shape = std::move(hull);
        return built;
    }
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    GetMesh(vertices, triangles);
    // Reached with no mesh set, an unknown primitive, or when every triangle was dropped.
    if (triangles.empty()) {
        // Nothing to collide with, but the collider still needs a shape: a tiny sphere.
        built.shape = std::make_unique<btSphereShape>(1e-3f);
        return built;
    }
    // Bullet moves only convex shapes; a concave mesh is for static and kinematic scenery.
    if (_convex || AttachedRigidBody()) {
        // Going through the triangles adds only vertices that are in use. Shared ones are added
        // several times, which does not change the hull.
        auto hull = std::make_unique<btConvexHullShape>();
        for (int index : triangles)
            hull->addPoint(ToBullet(Vec3::Scale(vertices[static_cast<size_t>(index)], scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        built.shape = std::move(hull);
        return built;
    }
    auto mesh = std::make_shared<btTriangleMesh>();
    for (size_t i = 0; i < triangles.size(); i += 3)
        mesh->addTriangle(ToBullet(Vec3::Scale(vertices[static_cast<size_t>(triangles[i])], scale)),
                          ToBullet(Vec3::Scale(vertices[static_cast<size_t>(triangles[i + 1])], scale)),
                          ToBullet(Vec3::Scale(vertices[static_cast<size_t>(triangles[i + 2])], scale)));
    // The shape keeps a plain pointer to the triangle mesh, so the mesh is stored in data to live
    // as long as the shape does.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    built.data = mesh;
    return built;
}

} // namespace engine
