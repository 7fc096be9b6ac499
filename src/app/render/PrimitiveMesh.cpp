#include "app/render/PrimitiveMesh.h"

#include <cmath>

namespace app {

using engine::Vec3;

namespace {

constexpr int Around = 16;    // segments around round shapes
constexpr int HalfStacks = 4; // rings from a pole to the equator

class Builder {
public:
    explicit Builder(PrimitiveMesh& mesh) : _mesh(mesh) {}

    uint16_t Vertex(Vec3 position, Vec3 normal) {
        _mesh.vertices.push_back({position, normal.Normalized()});
        return static_cast<uint16_t>(_mesh.vertices.size() - 1);
    }
    // The camera's projection keeps the engine's left-handed axes, so a triangle seen from outside
    // is counter-clockwise on screen when its cross product points into the shape.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = _mesh.vertices;
        Vec3 cross = Vec3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        Vec3 out = v[a].normal + v[b].normal + v[c].normal;
        if (Vec3::Dot(cross, out) > 0.0f) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle centred on `centre` spanned by the half extents `u` and `v`.
    void Face(Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
        uint16_t a = Vertex(centre - u - v, normal), b = Vertex(centre + u - v, normal);
        uint16_t c = Vertex(centre + u + v, normal), d = Vertex(centre - u + v, normal);
        Quad(a, b, c, d);
    }
    // A ring of Around + 1 vertices (the seam repeated) at height y; returns the first index.
    uint16_t Ring(float y, float radius, float normalY, float normalRadius) {
        uint16_t first = static_cast<uint16_t>(_mesh.vertices.size());
        for (int i = 0; i <= Around; ++i) {
            float a = 2.0f * engine::Mathf::Pi * static_cast<float>(i) / Around;
            float c = std::cos(a), s = std::sin(a);
            Vertex({radius * c, y, radius * s}, {normalRadius * c, normalY, normalRadius * s});
        }
        return first;
    }
    void Band(uint16_t lower, uint16_t upper) {
        for (int i = 0; i < Around; ++i)
            Quad(static_cast<uint16_t>(lower + i), static_cast<uint16_t>(lower + i + 1),
                 static_cast<uint16_t>(upper + i + 1), static_cast<uint16_t>(upper + i));
    }
    // A fan from a centre vertex to a ring.
    void Cap(Vec3 centre, Vec3 normal, uint16_t ring) {
        uint16_t mid = Vertex(centre, normal);
        for (int i = 0; i < Around; ++i)
            Triangle(mid, static_cast<uint16_t>(ring + i), static_cast<uint16_t>(ring + i + 1));
    }
    // Rings of a sphere of radius 0.5 from one pole to the equator, the sphere centred at height
    // `centreY`; `sign` +1 for the upper half. Returns the equator ring.
    uint16_t Hemisphere(float centreY, float sign) {
        uint16_t previous = 0;
        for (int k = 0; k <= HalfStacks; ++k) {
            float polar = 0.5f * engine::Mathf::Pi * static_cast<float>(k) / HalfStacks; // 0 at the pole
            float ny = std::cos(polar) * sign, nr = std::sin(polar);
            uint16_t ring = Ring(centreY + 0.5f * ny, 0.5f * nr, ny, nr);
            if (k > 0) Band(previous, ring);
            previous = ring;
        }
        return previous;
    }

private:
    PrimitiveMesh& _mesh;
};

} // namespace

PrimitiveMesh PrimitiveMesh::Build(engine::PrimitiveShape shape) {
    using engine::PrimitiveShape;
    PrimitiveMesh mesh;
    Builder b(mesh);
    const float h = 0.5f;
    switch (shape) {
    case PrimitiveShape::Cube:
        b.Face({h, 0, 0}, {0, h, 0}, {0, 0, h}, {1, 0, 0});
        b.Face({-h, 0, 0}, {0, h, 0}, {0, 0, h}, {-1, 0, 0});
        b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
        b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
        b.Face({0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
        b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
        break;
    case PrimitiveShape::Sphere: {
        uint16_t top = b.Hemisphere(0.0f, 1.0f);
        uint16_t bottom = b.Hemisphere(0.0f, -1.0f);
        b.Band(bottom, top);
        break;
    }
    case PrimitiveShape::Capsule: {
        uint16_t top = b.Hemisphere(0.5f, 1.0f);
        uint16_t bottom = b.Hemisphere(-0.5f, -1.0f);
        b.Band(bottom, top);
        break;
    }
    case PrimitiveShape::Cylinder: {
        uint16_t lower = b.Ring(-1.0f, h, 0.0f, 1.0f);
        uint16_t upper = b.Ring(1.0f, h, 0.0f, 1.0f);
        b.Band(lower, upper);
        b.Cap({0, 1, 0}, {0, 1, 0}, b.Ring(1.0f, h, 1.0f, 0.0f));
        b.Cap({0, -1, 0}, {0, -1, 0}, b.Ring(-1.0f, h, -1.0f, 0.0f));
        break;
    }
    case PrimitiveShape::Plane:
        b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
        break;
    case PrimitiveShape::Quad:
        b.Face({0, 0, 0}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
        break;
    }
    return mesh;
}

} // namespace app
