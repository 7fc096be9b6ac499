#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(Registry& r) {
    Material::Register(r);
    Sprite::Register(r);
    Renderer::Register(r); // before the renderers that inherit its fields
    LineRenderer::Register(r);
    MeshRenderer::Register(r);
    SkinnedMeshRenderer::Register(r);
    SpriteRenderer::Register(r);
}

void InstallRenderSystem(World& world) {
    (void)world;
}

} // namespace engine
