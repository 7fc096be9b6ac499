#pragma once
// Draws one primitive shape, unit-sized and centred on the object, in its material's colour. The
// object's scale sizes it.

#include "engine/render/Renderer.h"

namespace engine {

class Registry;

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    // The colour the app draws: the material's, white without one.
    Color DrawColor() const { return SharedMaterial() ? SharedMaterial()->color : Color::White(); }

    static void Register(Registry& registry);
};

} // namespace engine
