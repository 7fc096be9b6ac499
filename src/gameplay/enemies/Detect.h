#pragma once
// A vision-cone sensing area of an enemy, in the x/y plane. Raises one event when the character
// enters and one when it leaves; disabling the area counts as leaving.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

class Detect : public engine::Component {
public:
    // What is watched; when empty, the character's root is taken.
    engine::Ref<engine::SceneObject> target;
    // Height added to the target's position for the second test.
    float heightTarget = 2.05f;
    float visionRadius = 10.0f;
    // Full opening of the cone, degrees.
    float visionAngle = 45.0f;
    engine::Event<> OnTargetDetected;
    engine::Event<> OnTargetNotDetected;
    bool isTargetDetected = false;
    // Axis of the cone in world space; only x and y are used.
    engine::Vec3 direction{1.0f, 0.0f, 0.0f};
    // Editor drawing colour; no use at run time.
    engine::Color colorArea{0.0f, 0.0f, 1.0f, 0.2f};

    engine::Vec3 Direction() const { return direction; }
    void SetDirection(engine::Vec3 value) { direction = value; }

    // Unsigned angle in degrees between two 2D vectors; 0 when either is (nearly) zero.
    static float Angle(engine::Vec2 a, engine::Vec2 b);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};
