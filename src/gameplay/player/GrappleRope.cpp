/*
 * Shoot fixes the anchor, the travel time and the starting wave; after that each late frame moves
 * the anchor with the hit object and redraws the line. A shot has two phases: a wave that shrinks
 * until waveSize is no longer positive, then a taut wobble in which waveSize swings to both sides
 * of zero. The isTension flag marks the second phase, and OnTensioned is raised at the change.
 * Both phases draw through DrawPoints and differ in the spatial frequency they pass.
 */
#include "gameplay/player/GrappleRope.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

// Not normalised, since DrawPoints needs the length as well; zero when either end is missing.
engine::Vec2 GrappleRope::Direction() const {
    const engine::SceneObject* end = endRope.Get();
    const engine::SceneObject* hand = startRope.Get();
    if (!end || !hand) return {};
    const engine::Vec3 d = end->transform.Position() - hand->transform.Position();
    return {d.x, d.y};
}

// Resets the state of the previous shot but does not enable the component, which the caller has to
// do. With no hand point or end anchor it returns before changing anything.
void GrappleRope::Shoot(engine::SceneObject* startPoint, engine::Vec3 endPoint, engine::Collider* hitCollider,
                        bool canMoveTarget) {
    engine::SceneObject* end = endRope.Get();
    if (!startPoint || !end) {
        engine::Log::Error("GrappleRope on '", GetTransform().Path(),
                           "': ", !startPoint ? "no hand point" : "no endRope", "; the rope is not drawn");
        return;
    }
    const engine::Vec3 hand = startPoint->transform.Position();
    const engine::Vec3 back = (hand - endPoint).Normalized();
    target = hitCollider ? &hitCollider->Owner() : nullptr;
    rigidbodyTarget = nullptr;
    if (hitCollider) {
        rigidbodyTarget = hitCollider->AttachedRigidBody();
        // A collider without an attached body may still have one on its own object; if neither
        // exists, the target is not pulled.
        if (!rigidbodyTarget) rigidbodyTarget = hitCollider->Owner().GetComponent<engine::RigidBody>();
    }
    startRope = startPoint;
    isMoveTarget = canMoveTarget;

    _anchorWorld = endPoint + back * offsetHeadRope;
    // Stored in the object's own space, so the anchor keeps to the same spot when the object moves
    // or turns.
    if (engine::SceneObject* hit = target.Get())
        _anchorLocal = hit->transform.InverseTransformPoint(_anchorWorld);
    end->transform.SetPosition(_anchorWorld);
    collider = hitCollider;

    isTension = false;
    moveTime = 0.0f;
    waveSize = WaveSize;
    direction = (_anchorWorld - hand).Normalized();
    // An anchor 15 units away at a fireSpeed of 30 gives half a second of growth.
    duration = engine::Vec3::Distance(_anchorWorld, hand) / fireSpeed;
}

// While the rope is growing this is the drawn length, shorter than the distance to the anchor; it
// is 0 when no points are set.
float GrappleRope::GetRopeLength() const {
    const engine::LineRenderer* line = rope.Get();
    if (!line || line->PositionCount() < 1) return 0.0f;
    return engine::Vec3::Distance(line->GetPosition(0), line->GetPosition(line->PositionCount() - 1));
}

void GrappleRope::OnEnable() {
    if (engine::LineRenderer* line = rope.Get()) line->SetEnabled(true);
    if (engine::SceneObject* head = obj.Get()) head->SetActive(true);
}

void GrappleRope::OnDisable() {
    if (engine::LineRenderer* line = rope.Get()) {
        // Dropping the points keeps the old line from showing when the rope is enabled again.
        line->SetPositionCount(0);
        line->SetEnabled(false);
    }
    if (engine::SceneObject* head = obj.Get()) head->SetActive(false);
}

void GrappleRope::OnLateFrame() {
    // A fixed amount per frame, not the frame time: the rope grows at the same pace at any frame rate.
    moveTime += engine::Time::PhysicsStep();
    // Must come before drawing, which reads the anchor's position from endRope.
    FollowTarget();
    if (waveSize > 0.0f) {
        if (isTension)
            DrawTension();
        else
            DrawWave();
    } else {
        if (!isTension) {
            isTension = true;
            isTang = true;
            // The flag is already set, so later frames do not raise this again. A listener that
            // disables the rope has the line cleared by OnDisable, and drawing after that would
            // fill it again.
            OnTensioned.Raise(collider.Get());
            // The character may let go of the rope at once (a lever, a ground block).
            if (!Enabled()) return;
        }
        DrawTension();
    }

    engine::SceneObject* pulled = target.Get();
    engine::RigidBody* body = rigidbodyTarget.Get();
    const engine::SceneObject* hand = startRope.Get();
    if (isMoveTarget && isTension && pulled && body && hand) {
        const engine::Vec3 from = body->Position();
        const engine::Vec3 to = hand->transform.Position();
        // The z part uses the target's own depth instead of the hand's, so the pull does not drag
        // it out of its plane.
        const engine::Vec3 toward(to.x - from.x, to.y - from.y, pulled->transform.Position().z - from.z);
        body->SetVelocity(toward.Normalized() * pullSpeed);
    }
}

void GrappleRope::FollowTarget() {
    // The anchor rides on the hit object while it lives and stays where it was once it is gone, so
    // it is never destroyed with the object and serves the next shot.
    if (engine::SceneObject* hit = target.Get()) _anchorWorld = hit->transform.TransformPoint(_anchorLocal);
    if (engine::SceneObject* end = endRope.Get()) end->transform.SetPosition(_anchorWorld);
}

void GrappleRope::DrawWave() {
    const float dt = engine::Time::DeltaTime();
    // With the default speed of 30 and factor of 2, the wave loses 30 per second in flight and 90
    // once moveTime passes duration. The rope turns taut when the wave is gone, even if a long
    // rope is still growing.
    if (moveTime > duration) waveSize -= dt * waveSpeed * static_cast<float>(scaleWaveSpeed);
    waveSize -= dt * waveSpeed;
    DrawPoints(Xdelta);
}

void GrappleRope::DrawTension() {
    const float dt = engine::Time::DeltaTime();
    const float change = dt * static_cast<float>(waveSpeedTension);
    // The amplitude climbs past WaveSizePull, turns, falls past its negative and turns again; a
    // negative value draws the wave on the other side. At 6 per second and a bound of 10, one
    // sweep takes about 3.3 seconds.
    if (isTang) {
        waveSize += change;
        DrawPoints(Xdelta2);
        if (waveSize > WaveSizePull) isTang = false;
    } else {
        waveSize -= change;
        DrawPoints(Xdelta2);
        if (waveSize < -WaveSizePull) isTang = true;
    }
}

void GrappleRope::DrawPoints(float k) {
    engine::LineRenderer* line = rope.Get();
    const engine::SceneObject* handObject = startRope.Get();
    const engine::SceneObject* end = endRope.Get();
    if (!line || !handObject || !end) return;
    const engine::Vec3 hand = handObject->transform.Position();
    const engine::Vec3 anchor = end->transform.Position();
    const engine::Vec2 d = Direction();
    const float length = d.Length();
    // A unit vector square to the rope: (3, 4) gives (-0.8, 0.6). A rope with almost no length
    // gets no sideways shift, which avoids dividing by zero.
    const engine::Vec2 perp = length > 1e-5f ? engine::Vec2(-d.y, d.x) / length : engine::Vec2();
    const float now = static_cast<float>(engine::Time::Now());
    const float grown = duration > 0.0f ? engine::Mathf::Clamp01(moveTime / duration) : 1.0f;

    const int count = std::max(percision, 0);
    const std::vector<float>& envelope = Envelope(count);
    _points.resize(static_cast<size_t>(count));
    // The wave's phase grows by the same angle from point to point, so each point's sine comes from
    // the last one by a rotation (in double, so a hundred of them stay within float precision).
    const double phase = static_cast<double>(now * XTime);
    // The value k is the phase in radians over the whole rope, so 10 spread over 100 points is
    // about 0.101 between neighbours.
    const double angle = count > 1 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0.0;
    const double stepSin = std::sin(angle);
    const double stepCos = std::cos(angle);
    double waveSin = std::sin(phase);
    double waveCos = std::cos(phase);
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float amplitude = envelope[static_cast<size_t>(i)] * waveSize;
        const float wave = static_cast<float>(waveSin);
        // Held in a temporary because the cosine on the next line still needs the old sine.
        const double nextSin = waveSin * stepCos + waveCos * stepSin;
        waveCos = waveCos * stepCos - waveSin * stepSin;
        waveSin = nextSin;
        const engine::Vec3 base = hand + (anchor - hand) * t;
        const engine::Vec3 p(base.x + perp.x * amplitude * wave, base.y + perp.y * amplitude * wave, base.z);
        // Scales the finished shape towards the hand: at grown 0.5 each point lies halfway to its
        // final place, so the tip advances as the wave unfolds.
        _points[static_cast<size_t>(i)] = hand + (p - hand) * grown;
    }
    line->SetPositions(_points);
    if (engine::SceneObject* head = obj.Get()) {
        head->transform.SetPosition(line->GetPosition(count - 1));
        // The direction was fixed at the shot, so the head keeps its heading even if the anchor
        // moves.
        if (direction.SqrLength() > 0.0f) head->transform.SetRotation(engine::Quat::LookRotation(direction));
    }
}

const std::vector<float>& GrappleRope::Envelope(int count) {
    // Spares evaluating the curve for each point in each frame.
    if (static_cast<int>(_envelope.size()) == count && _envelopeCurve == shapeRope) return _envelope;
    _envelopeCurve = shapeRope;
    _envelope.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        _envelope[static_cast<size_t>(i)] = shapeRope.Evaluate(t);
    }
    return _envelope;
}

void GrappleRope::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GrappleRope)
        .Field("rope", &GrappleRope::rope)
        .Field("percision", &GrappleRope::percision)
        .Field("WaveSize", &GrappleRope::WaveSize)
        .Field("WaveSizePull", &GrappleRope::WaveSizePull)
        .Field("waveSpeed", &GrappleRope::waveSpeed)
        .Field("scaleWaveSpeed", &GrappleRope::scaleWaveSpeed)
        .Field("fireSpeed", &GrappleRope::fireSpeed)
        .Field("pullSpeed", &GrappleRope::pullSpeed)
        .Field("shapeRope", &GrappleRope::shapeRope)
        .Field("endRope", &GrappleRope::endRope)
        .Field("obj", &GrappleRope::obj)
        .Field("offsetHeadRope", &GrappleRope::offsetHeadRope)
        .Field("Xdelta", &GrappleRope::Xdelta)
        .Field("Xdelta2", &GrappleRope::Xdelta2)
        .Field("XTime", &GrappleRope::XTime)
        .Field("waveSpeedTension", &GrappleRope::waveSpeedTension)
        .Method("SetFireSpeed", &GrappleRope::SetFireSpeed);
}
