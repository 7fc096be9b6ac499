/*
 * Watches one target and reports only changes between seen and not seen. Each frame tests distance
 * and angle to the target's position, then to a raised point if the first test fails. The detected
 * flag is the memory between frames, and enabling clears it, so a character already inside is
 * reported again.
 */
#include "gameplay/enemies/Detect.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double EpsilonNormalSqrt = 1e-15;
constexpr float RadToDeg = 57.29578f;
} // namespace

float Detect::Angle(engine::Vec2 a, engine::Vec2 b) {
    const float denominator = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denominator < EpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives no number. For (1, 0) and (1,
    // 1) it is about 0.707, hence 45 degrees.
    const float cosine = std::clamp(engine::Vec2::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * RadToDeg;
}

void Detect::OnEnable() {
    isTargetDetected = false;
}

void Detect::OnDisable() {
    // Switching an area off counts as the character leaving it.
    if (!isTargetDetected) return;
    // Cleared before raising, so handlers read the new state.
    isTargetDetected = false;
    OnTargetNotDetected.Raise();
}

void Detect::OnFrame() {
    engine::SceneObject* watched = target.Get();
    if (!watched) {
        // The character may be respawned at any time; take the live one and look from the next frame.
        if (PlayerController* player = PlayerController::Instance.Get()) target = &player->Owner();
        return;
    }

    const engine::Vec3 own = GetTransform().Position();
    const engine::Vec3 at = watched->transform.Position();
    const engine::Vec2 axis{direction.x, direction.y};
    // The angle is measured from the axis to either side: an opening of 45 allows less than 22.5
    // degrees each way.
    const float halfAngle = visionAngle / 2.0f;

    const engine::Vec2 toTarget{at.x - own.x, at.y - own.y};
    bool seen =
        toTarget.Length() < visionRadius * GetTransform().LossyScale().x && Angle(toTarget, axis) < halfAngle;
    if (!seen) {
        // The second look aims at the head, with the radius as authored (not scaled).
        const engine::Vec2 toHead{at.x - own.x, at.y + heightTarget - own.y};
        seen = toHead.Length() < visionRadius && Angle(toHead, axis) < halfAngle;
    }

    if (seen && !isTargetDetected) {
        isTargetDetected = true;
        OnTargetDetected.Raise();
    } else if (!seen && isTargetDetected) {
        isTargetDetected = false;
        OnTargetNotDetected.Raise();
    }
}

void Detect::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Detect)
        .Field("target", &Detect::target)
        .Field("heightTarget", &Detect::heightTarget)
        .Field("visionRadius", &Detect::visionRadius)
        .Field("visionAngle", &Detect::visionAngle)
        .Field("isTargetDetected", &Detect::isTargetDetected)
        .Field("direction", &Detect::direction)
        .Field("colorArea", &Detect::colorArea);
}
