#pragma once
// The triangles of the primitive shapes, sized like the engine's colliders of the same name: a cube
// one unit on a side, a sphere one unit across, a capsule and a cylinder two units tall and one
// across (along y), a plane ten by ten units facing up, a quad one unit square facing -z. Every
// triangle winds counter-clockwise as the camera sees its outer side.

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace app {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal; // unit length, pointing out
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices; // three per triangle

    static PrimitiveMesh Build(engine::PrimitiveShape shape);
};

} // namespace app
