/*
 * Maps points between world, viewport and screen space and builds the matrices for drawing.
 * Conversions meet in viewport space: world points go through the inverse of the camera's rotation
 * and are divided by the view's half height, and screen points are only scaled by the pixel size.
 * Enabling and disabling enter and remove the camera in the world's RenderSystem, which Main asks
 * for its answer.
 */
#include "engine/render/Camera.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/system/Screen.h"

#include <cmath>

namespace engine {

namespace {
// Keeps points on the camera's own plane from dividing by zero.
float AwayFromZero(float z) {
    // The sign is kept, so a point just behind the plane stays behind; exactly 0 counts as in
    // front.
    constexpr float Min = 1e-6f;
    return std::fabs(z) < Min ? (z < 0.0f ? -Min : Min) : z;
}
} // namespace

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
    return system ? system->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    return _aspect > 0.0f ? _aspect : static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

// In perspective this grows linearly: a 60 degree view at distance 10 gives 10 * tan(30°), about
// 5.77. A negative distance gives a negative half height.
float Camera::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    return distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    // Behind a perspective camera the half height is negative, so x and y come out mirrored;
    // callers must check that z is positive before using them. With orthographicSize 5, a local y
    // of 2.5 gives 0.5 + 2.5 / 10 = 0.75.
    float halfHeight = orthographic ? orthographicSize : HalfHeightAt(AwayFromZero(local.z));
    return {0.5f + local.x / (2.0f * halfHeight * Aspect()), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Undoes WorldToViewportPoint, with z as the distance to place the point at. In perspective a
    // z of 0 makes the half height 0, so every x and y lands on the camera's position.
    float halfHeight = HalfHeightAt(viewport.z);
    Vec3 local((viewport.x - 0.5f) * 2.0f * halfHeight * Aspect(), (viewport.y - 0.5f) * 2.0f * halfHeight,
               viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, GetTransform().Forward());
    // Perspective rays spread from the camera's position, so the direction is the offset to the
    // near-plane point. That needs nearClipPlane above 0, or there is no offset to normalize.
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the object's own scale out of the view, matching WorldToViewportPoint,
    // which also uses position and rotation only.
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) return Mat4::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane);
    return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->AddCamera(*this);
}

void Camera::OnDisable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->RemoveCamera(*this);
}

void Camera::Register(Registry& r) {
    ENGINE_COMPONENT(r, Camera)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

} // namespace engine
