/*
 * Drives a waypoint cycle from the physics step. OnEnable picks the waypoint that indexPoint
 * stands for; OnPhysicsStep then either eases speed and moves towards target or, once there, runs
 * the delay and switches to the next waypoint. indexPoint, target and countPointMove have to
 * agree, since Current() takes indexPoint modulo countPointMove. UpdateDirection turns the object
 * on departure, after target has changed.
 */
#include "gameplay/objects/PingPongMove.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Quenworth::Scripts::Component {

namespace {
constexpr float Arrived = 0.001f;
} // namespace

// The waypoint count is cached here, so a change in the size of listNodeData counts only after the
// next enable. An indexPoint from earlier is resumed, not reset.
void PingPongMove::OnEnable() {
    countPointMove = static_cast<int>(listNodeData.size());
    if (countPointMove > 0) target = listNodeData[static_cast<size_t>(Current())].point;
}

void PingPongMove::OnPhysicsStep() {
    // Current() divides by countPointMove, so an empty list has to stop here.
    if (countPointMove <= 0) return;
    engine::SceneObject* goal = target.Get();
    if (!goal) {
        engine::Log::Warning("PingPongMove on '", GetTransform().Path(), "': waypoint ", Current(),
                             " has no point; the mover stops");
        return;
    }
    const float step = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    const engine::Vec3 at = t.Position();
    const engine::Vec3 to = goal->transform.Position();
    const float dx = to.x - at.x;
    const float dy = to.y - at.y;
    tangToc = std::sqrt(dx * dx + dy * dy) > distanceBeginsToDecelerate;

    // The timer already holds this step when it is compared, so a delay of 0 departs on the first
    // arrived step. speed is left alone during the wait.
    if (std::fabs(dx) < Arrived && std::fabs(dy) < Arrived) {
        timeFinishNode += step;
        if (timeFinishNode > listNodeData[static_cast<size_t>(Current())].delay) {
            ++indexPoint;
            timeFinishNode = 0.0f;
            target = listNodeData[static_cast<size_t>(Current())].point;
            // Raised after index, timer and target have moved on, so listeners see the new leg.
            OnMoveToPointFinish.Raise(Current());
            UpdateDirection();
        }
        return;
    }

    // With the default settings, slowing from 1 to 0.2 at 1.2 per second takes about 0.67 s and
    // covers about 0.4 units, within the 0.5 where it begins.
    speed = engine::Mathf::MoveTowards(speed, tangToc ? maxSpeed : minSpeed, acceleration * step);
    const engine::Vec3 flat = engine::Vec3::MoveTowards(engine::Vec3(at.x, at.y, 0.0f),
                                                        engine::Vec3(to.x, to.y, 0.0f), speed * step);
    t.SetPosition(flat);
    engine::Log::Debug("pos: ", flat);
}

// DirectionVertical and None leave the rotation as it is.
void PingPongMove::UpdateDirection() {
    if (!controlDirection) return;
    if (mode == ModeDirection::DirectionHorizontal)
        UpdateDirectionHorizontal();
    else if (mode == ModeDirection::Direction2D)
        UpdateDirection2D();
}

// With the default offset of 90, a goal straight above gives heading 90 and a z rotation of 0; one
// to the right gives heading 0 and -90.
void PingPongMove::UpdateDirection2D() {
    engine::SceneObject* goal = target.Get();
    if (!goal) return;
    const engine::Vec3 at = GetTransform().Position();
    const engine::Vec3 to = goal->transform.Position();
    const float heading = std::atan2(to.y - at.y, to.x - at.x) * engine::Mathf::Rad2Deg;
    GetTransform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, heading - static_cast<float>(offsetRotation)));
}

// Changes the y angle alone: 0 for a goal to the left, 180 otherwise, equal x included.
void PingPongMove::UpdateDirectionHorizontal() {
    engine::SceneObject* goal = target.Get();
    if (!goal) return;
    const engine::Vec3 e = GetTransform().EulerAngles();
    const bool toLeft = goal->transform.Position().x - GetTransform().Position().x < 0.0f;
    GetTransform().SetEulerAngles({e.x, toLeft ? 0.0f : 180.0f, e.z});
}

void PingPongMove::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PingPongMove)
        .Field("maxSpeed", &PingPongMove::maxSpeed)
        .Field("minSpeed", &PingPongMove::minSpeed)
        .Field("speed", &PingPongMove::speed)
        .Field("listNodeData", &PingPongMove::listNodeData)
        .Field("distanceBeginsToDecelerate", &PingPongMove::distanceBeginsToDecelerate)
        .Field("acceleration", &PingPongMove::acceleration)
        .Field("tangToc", &PingPongMove::tangToc)
        .Field("controlDirection", &PingPongMove::controlDirection)
        .Field("mode", &PingPongMove::mode)
        .Field("target", &PingPongMove::target)
        .Field("indexPoint", &PingPongMove::indexPoint)
        .Field("offsetRotation", &PingPongMove::offsetRotation);
}

} // namespace Quenworth::Scripts::Component
