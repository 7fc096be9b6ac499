/*
 * Switches a renderer between a shared material and its own copy, made on the first GetMaterial
 * call.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Registry.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Makes the next GetMaterial clone again, so the newly assigned material is not changed
    // through this renderer.
    _ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        _material = _material ? _material->Clone() : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

void Renderer::Register(Registry& r) {
    ENGINE_COMPONENT(r, Renderer)
        .Field("material", &Renderer::_material)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

} // namespace engine
