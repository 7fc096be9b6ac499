/*
 * Moves an object along a looping list of way-points, one physics step at a time. Each step either
 * changes the speed and moves closer to the target, or, once arrived, reports it and counts the
 * waiting time. When the delay is over, the virtual OnWaitStart picks the next target and
 * announces the departure, so a derived class can hold the mover back. OnEnable has to run first,
 * since it takes the count and the target that the steps use.
 */
#include "gameplay/enemies/MoveComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {
// Moves `from` towards `to` in the x/y plane by at most `maxDistance`, landing exactly when closer.
engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxDistance) {
    const engine::Vec2 delta = to - from;
    const float distance = delta.Length();
    // Also keeps the division below from running on a zero length.
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + delta / distance * maxDistance;
}
} // namespace

void MoveComponent::OnEnable() {
    countPointMove = static_cast<int>(listNodeData.size());
    // indexPoint is not reset, so a mover switched off and on resumes the same leg. With 3
    // way-points an index of 7 wraps to 1.
    if (countPointMove > 0) target = listNodeData[static_cast<size_t>(indexPoint % countPointMove)].point;
    isMoveToPointEnd = false;
}

void MoveComponent::OnPhysicsStep() {
    if (countPointMove <= 0) return;
    engine::SceneObject* point = target.Get();
    if (!point) return;

    const float dt = engine::Time::DeltaTime();
    engine::Transform& own = GetTransform();
    const engine::Vec3 position = own.Position();
    const engine::Vec3 goal = point->transform.Position();
    const engine::Vec2 here{position.x, position.y};
    const engine::Vec2 there{goal.x, goal.y};
    tangToc = distanceBeginsToDecelerate < engine::Vec2::Distance(here, there);

    // Arrival is judged on x only, so a way-point above or below counts as reached.
    if (std::fabs(position.x - goal.x) >= offset) {
        // Speed changes by at most giaToc * dt: at 1.2 and a 0.02 s step that is 0.024, so
        // reaching 1.0 from rest takes about 0.83 s.
        speed = engine::Mathf::MoveTowards(speed, tangToc ? maxSpeed : minSpeed, giaToc * dt);
        const engine::Vec2 next = MoveTowards(here, there, speed * dt);
        // The z is set to 0 on each move, whatever depth the way-point has.
        own.SetPosition({next.x, next.y, 0.0f});
        return;
    }

    const int index = indexPoint % countPointMove;
    if (!isMoveToPointEnd) {
        OnMoveToPointEnd.Raise(index);
        isMoveToPointEnd = true;
    }
    timeFinishNode += dt;
    // The timer is cleared only in the base OnWaitStart, so if an override returns early the call
    // is repeated on each following step.
    if (timeFinishNode > listNodeData[static_cast<size_t>(index)].delay) OnWaitStart();
}

void MoveComponent::OnWaitStart() {
    if (countPointMove <= 0) return;
    ++indexPoint;
    timeFinishNode = 0.0f;
    const int index = indexPoint % countPointMove;
    target = listNodeData[static_cast<size_t>(index)].point;
    isMoveToPointEnd = false;
    OnMoveToPointStart.Raise(index);
}

void MoveComponent::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, MoveComponent)
        .Field("maxSpeed", &MoveComponent::maxSpeed)
        .Field("minSpeed", &MoveComponent::minSpeed)
        .Field("speed", &MoveComponent::speed)
        .Field("listNodeData", &MoveComponent::listNodeData)
        .Field("distanceBeginsToDecelerate", &MoveComponent::distanceBeginsToDecelerate)
        .Field("giaToc", &MoveComponent::giaToc)
        .Field("tangToc", &MoveComponent::tangToc)
        .Field("target", &MoveComponent::target)
        .Field("indexPoint", &MoveComponent::indexPoint)
        .Field("offset", &MoveComponent::offset);
}
