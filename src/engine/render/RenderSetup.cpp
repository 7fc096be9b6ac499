/*
 * Connects the render module to the engine in two steps: one makes the render types known to a
 * registry, the other gives a world the RenderSystem that its cameras and particle effects look
 * up.
 */
#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <memory>

namespace engine {

void RegisterRenderTypes(Registry& r) {
    Material::Register(r);
    Sprite::Register(r);
    Camera::Register(r);
    Renderer::Register(r); // before the renderers that inherit its fields
    LineRenderer::Register(r);
    MeshRenderer::Register(r);
    SkinnedMeshRenderer::Register(r);
    SpriteRenderer::Register(r);
    TrailRenderer::Register(r);
    ParticleSystem::Register(r);
}

// Call this before cameras are enabled or effects played in the world: they skip joining the list
// when they find no RenderSystem, and a camera does not try again until it is next enabled.
void InstallRenderSystem(World& world) {
    world.AddSystem(std::make_unique<RenderSystem>(world));
}

} // namespace engine
