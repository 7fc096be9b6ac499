#pragma once
// Keeps the character's canvas above it, turned to the camera and never mirrored.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

class Billboard : public engine::Component {
public:
    // The camera node, found at the first start.
    engine::Ref<engine::SceneObject> mainCamera;
    // The object followed (the character).
    engine::Ref<engine::SceneObject> followTransform;
    // Height above the followed object.
    float offset = 0.75f;
    // Authored; has no effect on the placement.
    float smoothSpeed = 0.75f;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    // What the last placement was made from: the followed object and the camera (by handle and
    // change count) and this object's own change count after it.
    struct Placed {
        engine::Ref<engine::SceneObject> followed;
        uint32_t followedChange = 0;
        engine::Ref<engine::SceneObject> camera;
        uint32_t cameraChange = 0;
        uint32_t ownChange = 0;
        bool operator==(const Placed&) const = default;
    };
    Placed _placed;
};
