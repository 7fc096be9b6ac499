#pragma once
// A laser between two posts that cycles green, yellow and red in game time and hurts what stands
// in the beam only while red.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/objects/LaserState.h"

#include <limits>
#include <vector>

namespace engine {
class Registry;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
} // namespace engine

class LaserCouple : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::SceneObject> startPoint;
    engine::Ref<engine::SceneObject> endPoint;
    engine::Ref<engine::MeshRenderer> indicatorLightRight;
    engine::Ref<engine::MeshRenderer> indicatorLightLeft;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    // Layer mask of what the beam leaves alone.
    int layerNotMask = 0;
    float attackInterval = 2.0f;
    float timeGreen = 10.0f;
    float timeYellow = 10.0f;
    float timeRed = 10.0f;
    // Game time of the last damage step; the first red step always hurts.
    float lastAttackTime = std::numeric_limits<float>::lowest();
    engine::Vec3 direction;
    engine::RaycastHit hit;
    LaserState state = LaserState::Green;
    float lastTimeChangeState = 0.0f;
    engine::Vec3 boxCenter;
    engine::Vec3 boxSize;

    void SetState(LaserState s);

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void UpdateState();
    void Damage();
    void SetLamps(engine::Color color);
    void SetLamp(engine::MeshRenderer* lamp, engine::Color color);
    engine::Sequence GrowWidth();

    engine::SequenceHandle _widthSequence;
};
