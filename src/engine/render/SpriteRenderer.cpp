#include "engine/render/SpriteRenderer.h"

#include "engine/core/Registry.h"

namespace engine {

void SpriteRenderer::Register(Registry& r) {
    r.Component<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

} // namespace engine
