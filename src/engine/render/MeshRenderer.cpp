/*
 * Registers the primitive shape names and the shape field, on top of the fields inherited from
 * Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void MeshRenderer::Register(Registry& r) {
    ENGINE_ENUM(r, PrimitiveShape, Cube, Sphere, Capsule, Cylinder, Plane, Quad);
    ENGINE_COMPONENT(r, MeshRenderer).Base<Renderer>().Field("shape", &MeshRenderer::shape);
}

} // namespace engine
