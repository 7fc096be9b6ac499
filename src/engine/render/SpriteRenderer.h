#pragma once
// Draws a sprite in the world, tinted, optionally mirrored.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class Registry;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite; // null draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Register(Registry& registry);
};

} // namespace engine
