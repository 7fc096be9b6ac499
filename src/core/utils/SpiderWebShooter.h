#pragma once
// A decorative web line from shootOrigin to target that waves along its length, redrawn every
// frame with `segments` points.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class Registry;
}

class SpiderWebShooter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> shootOrigin;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::LineRenderer> line;
    engine::AnimationCurve waveCurve; // wave height along the line, t in [0, 1]
    float waveSize = 0.5f;
    float waveSpeed = 10.0f;
    int segments = 20; // points of the line; at least 2
    bool isShooting = false;
    float progress = 0.0f;
    float totalShootTime = 5.0f; // seconds
    engine::Vec3 rsh = engine::Vec3(0, 0, 1);

    // The point count in use: `segments`, or 2 when fewer are set.
    int SegmentCount() const { return segments < 2 ? 2 : segments; }
    // Point i of the line at game time `time`.
    engine::Vec3 PointAt(int index, const engine::Vec3& origin, const engine::Vec3& end, double time) const;

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _reportedSegments = false;
    bool _reportedMissing = false;
};
