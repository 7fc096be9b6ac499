#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void SkinnedMeshRenderer::Register(Registry& r) {
    r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer").Base<MeshRenderer>();
}

} // namespace engine
