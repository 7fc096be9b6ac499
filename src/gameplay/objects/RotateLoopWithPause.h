#pragma once
// Swings its object back and forth between two rotations, pausing at each end.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
}

class RotateLoopWithPause : public engine::Component {
public:
    // A swing takes 1/rotationSpeed s.
    float rotationSpeed = 1.0f;
    float pauseDuration = 1.0f;
    engine::Quat fromRotation;
    engine::Quat toRotation;
    // Euler degrees of the two ends.
    engine::Vec3 angleStart{-90.0f, -90.0f, 0.0f};
    engine::Vec3 angleEnd{0.0f, -90.0f, 0.0f};

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;

private:
    engine::Sequence Loop();
    engine::Sequence Swing(engine::Quat from, engine::Quat to);
};
