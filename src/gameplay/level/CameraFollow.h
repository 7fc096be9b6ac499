#pragma once
// The gameplay camera: keeps a fixed width of the level in view on any screen shape, follows the
// character vertically within the level's bounds, zooms out during the speed boost and moves in
// on the character after a win.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

#include <any>
#include <functional>

namespace engine {
class Registry;
class Camera;
class ParticleSystem;
class SceneObject;
} // namespace engine

class CameraFollow : public engine::Component {
public:
    // Set when created; the last one wins.
    static inline engine::Ref<CameraFollow> Instance;

    // The followed object (the character), set by the level.
    engine::Ref<engine::SceneObject> target;
    // Only y is used: the camera's height above the target.
    engine::Vec3 offset{0.0f, 5.0f, -10.0f};
    // Share of the remaining distance covered per frame, clamped to [0, 1].
    float smoothSpeed = 0.125f;
    // Vertical follow bounds; only y is used.
    engine::Vec3 minValues;
    engine::Vec3 maxValues;
    // Vertical view angle in degrees at rest.
    float fieldOfView = 20.0f;
    // Speed lines, played while zoomed out.
    engine::Ref<engine::ParticleSystem> fxSpeed;
    bool isFollow = true;
    // Height of the visible level area: 11.5 / aspect.
    float maximumVisibleHeight = 0.0f;
    // Current camera depth.
    float posZ = 0.0f;
    // Depth at which 11.5 world units are visible across the screen.
    float defaultPosZ = 0.0f;
    // Depth at which 14 units are visible (booster zoom-out).
    float minPosZ = 0.0f;
    // The camera's movement in the last frame.
    engine::Event<engine::Vec3> OnMove;
    // Position after the last move.
    engine::Vec3 lastPos;

    void SetTarget(engine::SceneObject* target);
    // Stops the speed lines; with follow also restores the view angle and stops a win zoom.
    void ResetCamera(bool follow);
    // The level's lower and upper corner; the bounds keep a fifth of the visible height inside.
    void SetRange(engine::Vec3 minPos, engine::Vec3 maxPos);
    // Restarts the booster zoom: out when true, back in when false.
    void SetEnableCameraSpeed(bool value);
    // Moves in on the target over `duration` once it stops travelling, then calls onFinish.
    void WinZoomTarget(float duration, std::function<void()> onFinish);
    float MaximumVisibleHeight() const { return maximumVisibleHeight; }
    // Bus handler for PlayerRevive.
    void OnPlayerRevive(const std::any& payload);
    // Re-derives the visible height and the follow bounds for the current screen.
    void UpdateCamera();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    // Computes the visible height and the two depths from the camera's aspect and fieldOfView.
    void ComputeDepths();
    engine::Sequence Zoom(bool isZoomOut);
    engine::Sequence WinZoom(float duration, std::function<void()> onFinish);
    engine::Sequence ChangeFieldOfView(float duration, float angle);

    engine::Ref<engine::Camera> _camera;
    engine::SequenceHandle _zoomSequence;
    engine::SequenceHandle _winZoomSequence;
    // The view-angle change that runs alongside a win zoom.
    engine::SequenceHandle _fieldOfViewSequence;
};
