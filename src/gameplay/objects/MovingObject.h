#pragma once
// A platform that carries the character once it has landed on it; the motion comes from elsewhere
// (an animation or a waypoint mover).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

class MovingObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> childObject;

    // The child rides the platform, keeping its world pose.
    void SetChildObject(engine::SceneObject* child);
    // The child goes back under the live level's root.
    void UnsetChildObject();

    static void Register(engine::Registry& r);
};
