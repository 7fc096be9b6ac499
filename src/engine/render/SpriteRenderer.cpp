/*
 * Registers the sprite renderer on top of Renderer, exposing its sprite, tint and mirror flags
 * under the names given here.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void SpriteRenderer::Register(Registry& r) {
    ENGINE_COMPONENT(r, SpriteRenderer)
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

} // namespace engine
