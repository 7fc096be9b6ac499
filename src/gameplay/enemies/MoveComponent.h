#pragma once
// A way-point mover stepped with the physics: accelerates towards a cruising speed, slows near
// each way-point, waits its delay there and goes on to the next, in the x/y plane.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameplay/enemies/NodeData.h"

#include <vector>

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

class MoveComponent : public engine::Component {
public:
    // Cruising speed, units per second.
    float maxSpeed = 1.0f;
    // Speed aimed at near a way-point.
    float minSpeed = 0.2f;
    // Current speed; kept from one leg to the next.
    float speed = 0.0f;
    // Way-points in patrol order.
    std::vector<NodeData> listNodeData;
    // Below this x/y distance to the way-point the mover aims at minSpeed.
    float distanceBeginsToDecelerate = 0.5f;
    // Acceleration: the largest change of speed per second.
    float giaToc = 1.2f;
    // Far from the way-point (aiming at maxSpeed).
    bool tangToc = true;
    // The current way-point.
    engine::Ref<engine::SceneObject> target;
    // Number of way-points, taken when enabled.
    int countPointMove = 0;
    // Current way-point index; only grows, used modulo countPointMove.
    int indexPoint = 0;
    // Time spent at the current way-point.
    float timeFinishNode = 0.0f;
    // (way-point index) on arrival.
    engine::Event<int> OnMoveToPointEnd;
    // (way-point index) on departure.
    engine::Event<int> OnMoveToPointStart;
    // The arrival has been reported.
    bool isMoveToPointEnd = false;
    // Arrival tolerance on x.
    float offset = 0.01f;

    // The delay at a way-point has passed: go on to the next.
    virtual void OnWaitStart();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;
};
