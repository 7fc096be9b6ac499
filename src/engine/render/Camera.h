#pragma once
// A view into the world: perspective with a vertical field of view, or orthographic. The camera
// looks along its +z with y up (left-handed). Screen points are pixels from the bottom-left corner,
// viewport points run 0..1, and a point's z is its distance in front of the camera along its axis.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Registry;

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    float depth = 0.0f; // cameras with a higher depth draw later

    // The enabled camera tagged "MainCamera" in the current world, first enabled first; or null.
    static Camera* Main();

    // Width over height: the screen's, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    int PixelWidth() const;
    int PixelHeight() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point; z of the point is ignored.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    // For drawing: world to camera space (no scale), and camera to clip space.
    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    static void Register(Registry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's height at a distance in front of the camera.
    float HalfHeightAt(float distance) const;
    float _aspect = 0.0f; // 0: follow the screen
};

} // namespace engine
