#pragma once
// A ribbon left behind a moving object. While emitting, the object's position is recorded after each
// frame's updates (once it has moved `minVertexDistance`); points older than `time` seconds fade
// away. The app draws the points from newest (start width and colour) to oldest (end).

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Registry;

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position;
        double time = 0.0; // scaled world time it was recorded at
    };

    float time = 5.0f; // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.1f;
    // Off: no new points, the existing ones still fade away.
    bool emitting = true;

    // Removes every point at once.
    void Clear() { _points.clear(); }
    const std::vector<Point>& Points() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }

    // Records the object's position at world time `now` and drops points that have lived out.
    void Sample(double now);

    static void Register(Registry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> _points; // oldest first
};

} // namespace engine
