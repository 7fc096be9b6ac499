#pragma once
// A fixed laser beam along its line's forward axis, stopped by the first thing it meets; it hurts
// the character and enemies it touches every few seconds of real time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <limits>

namespace engine {
class Registry;
class LineRenderer;
class SceneObject;
} // namespace engine

class Laser : public engine::Component {
public:
    // The beam; its object's position and forward axis aim it.
    engine::Ref<engine::LineRenderer> lineRenderer;
    // The impact effect.
    engine::Ref<engine::SceneObject> fxHit;
    // Layer mask of what the beam passes through.
    int layerNotMask = 0;
    float attackInterval = 2.0f;
    // Real time of the last hit; the first touch always hurts.
    float lastAttackTime = std::numeric_limits<float>::lowest();
    engine::RaycastHit hit;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;

    static void Register(engine::Registry& r);

protected:
    void OnFrame() override;
};
