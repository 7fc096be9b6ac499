/*
 * Rebuilds a waving line between two objects on each frame. OnFrame reads both end positions and
 * one time value, then asks PointAt for each point, so all the points of a frame belong to the
 * same wave. PointAt puts a point on the straight line and shifts it sideways by a sine whose
 * height follows waveCurve. A bad set-up is logged once per component, not on each frame.
 */
#include "core/utils/SpiderWebShooter.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace {
// Vectors no longer than this are not normalised, which avoids dividing by a length near zero.
constexpr float MinLength = 0.00001f;
}

void SpiderWebShooter::OnStart() {
    isShooting = true;
}

void SpiderWebShooter::OnFrame() {
    isShooting = true;
    progress += engine::Time::DeltaTime() / totalShootTime;
    if (segments < 2 && !_reportedSegments) {
        _reportedSegments = true;
        engine::Log::Warning("SpiderWebShooter on '", GetTransform().Path(), "': segments ", segments,
                             " is below 2; drawing 2 points");
    }
    engine::LineRenderer* renderer = line.Get();
    if (!renderer || !shootOrigin || !target) {
        if (!_reportedMissing) {
            _reportedMissing = true;
            engine::Log::Error("SpiderWebShooter on '", GetTransform().Path(),
                               "' needs a line, a shootOrigin and a target; nothing is drawn");
        }
        return;
    }
    engine::Vec3 origin = shootOrigin->transform.Position();
    engine::Vec3 end = target->transform.Position();
    int count = SegmentCount();
    double time = engine::Time::Now();
    renderer->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
        renderer->SetPosition(i, PointAt(i, origin, end, time));
}

engine::Vec3 SpiderWebShooter::PointAt(int index, const engine::Vec3& origin, const engine::Vec3& end,
                                       double time) const {
    // SegmentCount is at least 2, so the divisor is at least 1. With 20 points, index 0 gives 0
    // and index 19 gives exactly 1, which places the last point at the target before the wave is
    // added.
    float t = static_cast<float>(index) / static_cast<float>(SegmentCount() - 1);
    engine::Vec3 span = end - origin;
    engine::Vec3 base = origin + span * t;
    engine::Vec3 side;
    if (span.Length() > MinLength) {
        // The wave direction is perpendicular to both the line and rsh. A line along x with rsh
        // (0, 0, 1) gives (0, -1, 0), so it waves vertically. When the line runs parallel to rsh
        // the product vanishes and side keeps its default value.
        engine::Vec3 across = engine::Vec3::Cross(span / span.Length(), rsh);
        if (across.Length() > MinLength) side = across / across.Length();
    }
    // The phase grows by 10 radians from end to end, about 1.6 waves, and by waveSpeed radians per
    // second: at 10 the motion repeats about every 0.63 s. A positive speed moves the crests
    // towards the origin. The sum stays in double so that a large game time does not coarsen the
    // phase.
    float offset = waveSize * waveCurve.Evaluate(t) *
                   static_cast<float>(std::sin(10.0 * t + time * static_cast<double>(waveSpeed)));
    return base + side * offset;
}

void SpiderWebShooter::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SpiderWebShooter)
        .Field("shootOrigin", &SpiderWebShooter::shootOrigin)
        .Field("target", &SpiderWebShooter::target)
        .Field("line", &SpiderWebShooter::line)
        .Field("waveCurve", &SpiderWebShooter::waveCurve)
        .Field("waveSize", &SpiderWebShooter::waveSize)
        .Field("waveSpeed", &SpiderWebShooter::waveSpeed)
        .Field("segments", &SpiderWebShooter::segments)
        .Field("totalShootTime", &SpiderWebShooter::totalShootTime)
        .Field("rsh", &SpiderWebShooter::rsh);
}
