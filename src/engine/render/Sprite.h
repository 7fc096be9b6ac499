#pragma once
// A picture to draw: which texture, its size in pixels and how many pixels make one world unit.
// Loaded as "Sprites/Hand" from assets/Sprites/Hand.json (a Sprite record) or straight from
// assets/Sprites/Hand.png (its size read from the file).

#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace engine {

class Registry;

struct Sprite {
    std::string name;
    std::string texture; // resource path of the image, without extension
    Vec2 size;           // pixels
    float pixelsPerUnit = 100.0f;

    // Size in world units.
    Vec2 WorldSize() const { return pixelsPerUnit > 0.0f ? size / pixelsPerUnit : Vec2{}; }

    // Registers the record and its loader.
    static void Register(Registry& registry);
    // The sprite at a resource path, or null with the reason logged.
    static std::shared_ptr<Sprite> LoadFromResources(const std::string& path);
};

} // namespace engine
