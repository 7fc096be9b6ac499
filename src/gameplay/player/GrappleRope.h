#pragma once
// Draws the web rope from the hand to the target as a decaying sine wave that grows along the line,
// turns taut once the wave has died out (telling the gun), then wobbles; while taut it may pull a
// light target towards the hand. Its enabled state is the rope's active state. The end anchor stays
// in the rope's tree and is placed on the hit object each frame, so destroying that object never
// takes the anchor with it.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Registry;
class LineRenderer;
class Collider;
class RigidBody;
class SceneObject;
} // namespace engine

class GrappleRope : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> rope;
    // Number of line points.
    int percision = 100;
    // Wave amplitude at the shot.
    float WaveSize = 10.0f;
    // Amplitude bound of the taut wobble.
    float WaveSizePull = 10.0f;
    // Amplitude decay, per second.
    float waveSpeed = 30.0f;
    // Extra decay factor once the rope has reached its end.
    int scaleWaveSpeed = 2;
    // Extension speed, units per second.
    float fireSpeed = 30.0f;
    // Speed at which a pullable target is pulled, units per second.
    float pullSpeed = 50.0f;
    // Amplitude envelope along the rope, 0 at the hand to 1 at the end.
    engine::AnimationCurve shapeRope;
    // The rope's end anchor; it follows the hit object and survives it.
    engine::Ref<engine::SceneObject> endRope;
    // Raised once per shot when the rope becomes taut.
    engine::Event<engine::Collider*> OnTensioned;
    // Optional head model drawn at the rope's end.
    engine::Ref<engine::SceneObject> obj;
    // How far the end anchor is set back from the hit point towards the hand.
    float offsetHeadRope = 0.0f;
    // Hand point of the current shot.
    engine::Ref<engine::SceneObject> startRope;
    // Time since the shot.
    float moveTime = 0.0f;
    // Current amplitude (may become negative while taut).
    float waveSize = 0.0f;
    // Time the rope needs to reach its end.
    float duration = 0.0f;
    engine::Ref<engine::Collider> collider;
    bool isTension = false;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::RigidBody> rigidbodyTarget;
    // The rope may pull the target.
    bool isMoveTarget = false;
    // Normalised direction from the hand to the end anchor.
    engine::Vec3 direction;
    // Spatial frequency of the flying wave.
    float Xdelta = 10.0f;
    // Spatial frequency of the taut wobble.
    float Xdelta2 = 1.0f;
    // Temporal frequency of both.
    float XTime = 10.0f;
    // Amplitude change of the taut wobble, per second.
    int waveSpeedTension = 6;
    // The taut wobble's amplitude is growing.
    bool isTang = false;

    // End anchor minus hand, in x and y.
    engine::Vec2 Direction() const;
    void Shoot(engine::SceneObject* startPoint, engine::Vec3 endPoint, engine::Collider* collider,
               bool canMoveTarget);
    void SetFireSpeed(float speed) { fireSpeed = speed; }
    // Distance between the first and the last line point.
    float GetRopeLength() const;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    // Places the end anchor on the hit object, or where it was once that object is gone.
    void FollowTarget();
    void DrawWave();
    void DrawTension();
    // Rebuilds the line with spatial frequency k.
    void DrawPoints(float k);

    // The envelope at each line point, kept while the point count and the curve stay the same.
    const std::vector<float>& Envelope(int count);

    // The anchor in the hit object's space, and its latest world position.
    engine::Vec3 _anchorLocal;
    engine::Vec3 _anchorWorld;
    // The curve the envelope was sampled from, and the samples.
    engine::AnimationCurve _envelopeCurve;
    std::vector<float> _envelope;
    // The line's points as they are built each frame.
    std::vector<engine::Vec3> _points;
};
