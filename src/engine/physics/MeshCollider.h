#pragma once
// A triangle mesh: one of the render primitives ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad", in their unit sizes) or an authored list of vertices and triangle indices. Static mesh
// colliders keep every triangle; a convex one, one that moves with a RigidBody, and the round
// primitives use the convex hull of the vertices.

#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    static void Register(Registry& r);

    const std::string& Primitive() const { return _primitive; }
    void SetPrimitive(const std::string& primitive);
    void SetTriangles(std::vector<Vec3> vertices, std::vector<int> triangles);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);
    BuiltShape MakeShape(const Vec3& scale) const override;

private:
    // The mesh to build: the primitive's when one is named, else the authored lists.
    void GetMesh(std::vector<Vec3>& vertices, std::vector<int>& triangles) const;

    std::string _primitive;
    std::vector<Vec3> _vertices;
    std::vector<int> _triangles;
    bool _convex = false;
};

} // namespace engine
