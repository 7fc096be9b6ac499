/*
 * Keeps a trail's points current and ties the trail to the world's RenderSystem while it is
 * enabled. Enabling adds it to that system and disabling removes it; without such a system both do
 * nothing.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::Sample(double now) {
    // Expiry comes before the emitting check, so a stopped trail still runs out.
    std::erase_if(_points, [&](const Point& p) { return now - p.time >= time; });
    if (!emitting) return;
    Vec3 here = GetTransform().Position();
    // Distance is measured from the last kept point, so at 0.1 two steps of 0.06 in one direction
    // add one point.
    if (_points.empty() || Vec3::Distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->AddTrail(*this);
}

void TrailRenderer::OnDisable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->RemoveTrail(*this);
}

void TrailRenderer::Register(Registry& r) {
    ENGINE_COMPONENT(r, TrailRenderer)
        .Base<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Method("Clear", &TrailRenderer::Clear);
}

} // namespace engine
