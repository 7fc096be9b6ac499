/*
 * Casts a beam every frame, draws it and damages what it hits. The line's object supplies origin
 * and direction; the ray's result sets the line's end and the effect's position, and then decides
 * whether damage is due. Without a line renderer there is neither a beam nor damage.
 */
#include "gameplay/objects/Laser.h"

#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/common/HealthController.h"

#include <cstdint>

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float MissLength = 100.0f;
constexpr int DamagePerHit = 10;

bool IsHurtByLaser(const std::string& tag) {
    return tag == Tag::Player || tag == Tag::MiniBoss || tag == Tag::Enemy;
}
} // namespace

void Laser::OnFrame() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    const engine::Vec3 start = line->GetTransform().Position();
    const engine::Vec3 dir = line->GetTransform().Forward();
    startPosition = start;
    engine::SceneObject* fx = fxHit.Get();
    // The ray starts at z = 0 whatever depth the beam is drawn at. The inverted mask turns the
    // layers to skip into the layers to test: a layerNotMask of 4 clears bit 2 and leaves every
    // other bit set.
    if (!engine::Physics::Raycast(engine::Vec3(start.x, start.y, 0.0f), dir, hit, engine::Physics::Infinity,
                                  ~static_cast<uint32_t>(layerNotMask))) {
        const engine::Vec3 far = start + dir * MissLength;
        if (fx) fx->transform.SetPosition(far);
        line->SetPosition(0, start);
        line->SetPosition(1, far);
        return;
    }
    // The end takes the start's z, so the drawn beam keeps its own depth.
    endPosition = engine::Vec3(hit.point.x, hit.point.y, start.z);
    if (fx) fx->transform.SetPosition(endPosition);
    line->SetPosition(0, start);
    line->SetPosition(1, endPosition);
    const float now = engine::Time::RealtimeSinceStartup();
    // One cooldown serves all targets: with an interval of 2, a hit at 10.0 blocks further hits
    // until 12.0, even on someone else.
    if (!hit.collider || !IsHurtByLaser(hit.collider->Owner().Tag()) || now < lastAttackTime + attackInterval)
        return;
    HealthController* health = hit.collider->Owner().GetComponentInParent<HealthController>();
    if (!health) {
        engine::Log::Warning("Laser on '", GetTransform().Path(), "': '", hit.collider->GetTransform().Path(),
                             "' has no HealthController; the beam does no damage");
        return;
    }
    health->TakeDamage(hit.point, engine::Vec3(), DamagePerHit, Method::Laser, nullptr);
    // Stamped only after real damage, so a miss or a target without health does not use up the
    // cooldown.
    lastAttackTime = now;
}

void Laser::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Laser)
        .Field("lineRenderer", &Laser::lineRenderer)
        .Field("fxHit", &Laser::fxHit)
        .Field("layerNotMask", &Laser::layerNotMask)
        .Field("attackInterval", &Laser::attackInterval);
}
