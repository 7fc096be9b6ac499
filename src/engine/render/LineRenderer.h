#pragma once
// A polyline drawn through its positions with a width and colour that run from start to end.

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Registry;

class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int count);
    // An index outside [0, PositionCount()) is logged and ignored.
    void SetPosition(int index, const Vec3& position);
    // The origin (with an error logged) for an index outside the line.
    Vec3 GetPosition(int index) const;
    // Replaces every point; the count follows the list.
    void SetPositions(const std::vector<Vec3>& positions) { _positions = positions; }
    const std::vector<Vec3>& Positions() const { return _positions; }
    // Position i in world space, whatever useWorldSpace says.
    Vec3 WorldPosition(int index) const;

    float startWidth = 1.0f; // world units
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // False: the points are in the object's local space and move with it.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    static void Register(Registry& registry);

private:
    bool CheckIndex(int index, const char* operation) const;
    std::vector<Vec3> _positions;
};

} // namespace engine
