#pragma once
// One way-point of a patrol.

#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

struct NodeData {
    engine::Ref<engine::SceneObject> point;
    // Seconds to wait there.
    float delay = 0.0f;

    static void Register(engine::Registry& r);
};
