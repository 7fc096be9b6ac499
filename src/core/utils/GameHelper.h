#pragma once
// Shared helpers for timed sequences and containers.

#include "engine/core/Sequence.h"

#include <map>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class GameHelper {
public:
    // The one scaled-time wait object for exactly this duration, made on first use and kept for
    // the run; sequences `co_await GameHelper::WaitForSeconds(0.5f)`.
    static const engine::Wait::Seconds& WaitForSeconds(float time);
    // Deactivates every child of `parent`, then destroys it at the end of the frame.
    static void DestroyAllChildren(engine::Transform& parent);
    // Deactivates the object at once, so its components stop and leave the bus now, then destroys
    // it at the end of the frame.
    static void DeactivateAndDestroy(engine::SceneObject& object);

private:
    // Map nodes never move, so the references handed out stay valid.
    static std::map<float, engine::Wait::Seconds>& WaitDictionary();
};
