#include "engine/render/MeshRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void MeshRenderer::Register(Registry& r) {
    r.Enum<PrimitiveShape>({{"Cube", static_cast<int>(PrimitiveShape::Cube)},
                            {"Sphere", static_cast<int>(PrimitiveShape::Sphere)},
                            {"Capsule", static_cast<int>(PrimitiveShape::Capsule)},
                            {"Cylinder", static_cast<int>(PrimitiveShape::Cylinder)},
                            {"Plane", static_cast<int>(PrimitiveShape::Plane)},
                            {"Quad", static_cast<int>(PrimitiveShape::Quad)}});
    r.Component<MeshRenderer>("MeshRenderer").Base<Renderer>().Field("shape", &MeshRenderer::shape);
}

} // namespace engine
