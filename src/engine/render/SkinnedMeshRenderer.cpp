/*
 * Registers the skinned mesh component on top of MeshRenderer, adding no fields.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void SkinnedMeshRenderer::Register(Registry& r) {
    ENGINE_COMPONENT(r, SkinnedMeshRenderer).Base<MeshRenderer>();
}

} // namespace engine
