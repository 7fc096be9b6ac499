/*
 * Stores a line's points and guards access to them by index. Reads and writes pass through
 * CheckIndex, which logs a bad index so that the caller can fall back instead of touching the
 * vector. WorldPosition builds on GetPosition and applies the object's transform only when the
 * points are local.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer on '", GetTransform().Path(), "': position count ", count,
                   " is below 0; using 0");
        // Must come before the cast below, where a negative count would turn into a huge unsigned
        // size.
        count = 0;
    }
    _positions.resize(static_cast<size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    // Compared as signed ints, so a negative index is caught before callers cast it to size_t.
    if (index >= 0 && index < PositionCount()) return true;
    Log::Error("LineRenderer on '", GetTransform().Path(), "': ", operation, " index ", index,
               " is outside the ", PositionCount(), " positions");
    return false;
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (CheckIndex(index, "SetPosition")) _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? _positions[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::WorldPosition(int index) const {
    Vec3 p = GetPosition(index);
    // A bad index gives GetPosition's origin, which for local points is then transformed too and
    // ends up at the object's position.
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::Register(Registry& r) {
    ENGINE_COMPONENT(r, LineRenderer)
        .Base<Renderer>()
        .Field("positions", &LineRenderer::_positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

} // namespace engine
