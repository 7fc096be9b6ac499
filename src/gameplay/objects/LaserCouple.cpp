/*
 * Runs a beam between two posts through a timed green, yellow and red cycle. Each frame
 * UpdateState advances the phase when its time is up, and Damage then tests a box along the beam
 * while the phase is red. SetState applies a phase's lamps, particles and beam. Phase timing and
 * the damage cooldown both use game time, each with its own stamp.
 */
#include "gameplay/objects/LaserCouple.h"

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
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/common/HealthController.h"

#include <algorithm>
#include <cstdint>

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr int DamagePerHit = 10;
// Thickness of the damage box, which stays the same while the drawn width is still growing.
constexpr float BeamThickness = 0.3f;
constexpr float FullWidth = 0.5f;
constexpr float WidthGrowth = 5.0f;
const engine::Color RedLamp(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color YellowLamp(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const engine::Color GreenLamp(0.0f, 1.0f, 0.0f, 1.0f);

// A missing post counts as the world origin, so the beam and its damage box would stretch to
// there.
engine::Vec3 PositionOf(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o ? o->transform.Position() : engine::Vec3();
}
} // namespace

void LaserCouple::OnStart() {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // The line's ends are set only here, while Damage reads the posts afresh, so the posts are
        // expected to stay still.
        line->SetPosition(0, PositionOf(startPoint));
        line->SetPosition(1, PositionOf(endPoint));
    }
}

void LaserCouple::OnEnable() {
    const engine::Vec3 span = PositionOf(endPoint) - PositionOf(startPoint);
    // Flattened to the level plane to aim the damage box; the posts must differ in x or y to give
    // it a direction.
    direction = engine::Vec3(span.x, span.y, 0.0f);
    // Enabling always restarts the cycle at green, whatever state held before.
    SetState(LaserState::Green);
    lastTimeChangeState = engine::Time::Now();
}

// Does not stamp lastTimeChangeState; both callers here do so afterwards. A call from elsewhere
// leaves the old stamp, so the new phase may end early.
void LaserCouple::SetState(LaserState s) {
    state = s;
    engine::LineRenderer* line = lineRenderer.Get();
    switch (s) {
    case LaserState::Red:
        SetLamps(RedLamp);
        for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
            if (p) p->Play();
        if (line) line->SetEnabled(true);
        _widthSequence = StartSequence(GrowWidth());
        break;
    case LaserState::Yellow:
        SetLamps(YellowLamp);
        break;
    case LaserState::Green:
        if (line) line->SetEnabled(false);
        SetLamps(GreenLamp);
        for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
            if (p) p->Stop();
        break;
    }
}

engine::Sequence LaserCouple::GrowWidth() {
    float t = 0.0f;
    // At a growth of 5 the beam reaches full width in about 0.2 s; at 0.1 s, t is 0.5 and the
    // width 0.25. The last step overshoots 1, hence the clamp.
    while (t <= 1.0f) {
        t += engine::Time::DeltaTime() * WidthGrowth;
        if (engine::LineRenderer* line = lineRenderer.Get())
            line->startWidth = std::clamp(t, 0.0f, 1.0f) * FullWidth;
        co_await engine::Wait::NextFrame();
    }
}

void LaserCouple::OnFrame() {
    // The phase is updated first, so the frame that turns red can already hurt and the frame that
    // turns green cannot.
    UpdateState();
    if (state == LaserState::Red) Damage();
}

void LaserCouple::UpdateState() {
    const float t = engine::Time::Now();
    const float last = lastTimeChangeState;
    // The else-if chain allows one change per frame, even after a long one. With the default
    // times, green lasts until 10 s after enabling, yellow until about 20 and red until about 30.
    if (t >= last + timeGreen && state == LaserState::Green) {
        // Only the lamps turn: the beam stays off until red.
        state = LaserState::Yellow;
        SetLamps(YellowLamp);
    } else if (t >= last + timeYellow && state == LaserState::Yellow) {
        SetState(LaserState::Red);
    } else if (t >= last + timeRed && state == LaserState::Red) {
        SetState(LaserState::Green);
    } else {
        return;
    }
    // Counts from the current time, not the planned one: a change made at 10.02 moves the end of
    // yellow to 20.02.
    lastTimeChangeState = t;
}

void LaserCouple::Damage() {
    const float now = engine::Time::Now();
    // Tested once before the loop, so every match found in this step is hit together. With the
    // defaults, someone standing in the beam is hit about five times per red phase.
    if (now < lastAttackTime + attackInterval) return;
    const engine::Vec3 from = PositionOf(startPoint);
    const engine::Vec3 to = PositionOf(endPoint);
    const engine::Vec3 mid = (from + to) * 0.5f;
    boxCenter = engine::Vec3(mid.x, mid.y, 0.0f);
    // The length lies on z because LookRotation turns z along the beam. Posts at (0, 2, 0) and (8,
    // 2, 0) give centre (4, 2, 0), size (0.3, 0.3, 8) and half extents (0.15, 0.15, 4).
    boxSize = engine::Vec3(BeamThickness, BeamThickness, engine::Vec3::Distance(from, to));
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapBox(boxCenter, boxSize * 0.5f, engine::Quat::LookRotation(direction),
                                    ~static_cast<uint32_t>(layerNotMask));
    for (engine::Collider* c : found) {
        const std::string& tag = c->Owner().Tag();
        if (tag != Tag::Player && tag != Tag::MiniBoss && tag != Tag::Enemy) continue;
        HealthController* health = c->Owner().GetComponentInParent<HealthController>();
        if (!health) continue;
        health->TakeDamage(c->GetTransform().Position(), engine::Vec3(), DamagePerHit, Method::Laser,
                           nullptr);
        // An empty box leaves the cooldown unspent, so a target that walks in later is hit on that
        // frame.
        lastAttackTime = engine::Time::Now();
    }
}

void LaserCouple::SetLamps(engine::Color color) {
    SetLamp(indicatorLightRight.Get(), color);
    SetLamp(indicatorLightLeft.Get(), color);
}

void LaserCouple::SetLamp(engine::MeshRenderer* lamp, engine::Color color) {
    if (!lamp) {
        // The message says that the MeshRenderer has not been assigned; the other lamp still
        // changes colour.
        engine::Log::Warning("MeshRenderer chưa được gán.");
        return;
    }
    lamp->GetMaterial().color = color;
}

// state and direction are registered, but OnEnable overwrites both.
void LaserCouple::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, LaserCouple)
        .Field("lineRenderer", &LaserCouple::lineRenderer)
        .Field("startPoint", &LaserCouple::startPoint)
        .Field("endPoint", &LaserCouple::endPoint)
        .Field("indicatorLightRight", &LaserCouple::indicatorLightRight)
        .Field("indicatorLightLeft", &LaserCouple::indicatorLightLeft)
        .Field("particleSystems", &LaserCouple::particleSystems)
        .Field("layerNotMask", &LaserCouple::layerNotMask)
        .Field("attackInterval", &LaserCouple::attackInterval)
        .Field("timeGreen", &LaserCouple::timeGreen)
        .Field("timeYellow", &LaserCouple::timeYellow)
        .Field("timeRed", &LaserCouple::timeRed)
        .Field("state", &LaserCouple::state)
        .Field("direction", &LaserCouple::direction);
}
