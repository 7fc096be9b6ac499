#pragma once
// Moves its object in the x/y plane through a cycle of waypoints, waiting at each, slowing down
// near it and speeding up away from it; optionally turns it to face the next one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameplay/enemies/NodeData.h"
#include "gameplay/objects/ModeDirection.h"

#include <vector>

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

namespace Quenworth::Scripts::Component {

class PingPongMove : public engine::Component {
public:
    // Cruising speed, units per second.
    float maxSpeed = 1.0f;
    // Speed near a waypoint.
    float minSpeed = 0.2f;
    float speed = 0.0f;
    std::vector<NodeData> listNodeData;
    // Distance below which the mover aims for minSpeed.
    float distanceBeginsToDecelerate = 0.5f;
    // Speed change per second.
    float acceleration = 1.2f;
    // Far from the waypoint: aim for maxSpeed.
    bool tangToc = true;
    bool controlDirection = false;
    ModeDirection mode = ModeDirection::Direction2D;
    engine::Ref<engine::SceneObject> target;
    int countPointMove = 0;
    // Counted up without wrapping.
    int indexPoint = 0;
    float timeFinishNode = 0.0f;
    // (index of the new waypoint), when the mover leaves a waypoint.
    engine::Event<int> OnMoveToPointFinish;
    // Degrees taken off the heading in Direction2D mode.
    int offsetRotation = 90;

    void UpdateDirection();
    void UpdateDirection2D();
    void UpdateDirectionHorizontal();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    int Current() const { return indexPoint % countPointMove; }
};

} // namespace Quenworth::Scripts::Component
