/*
 * Places the gameplay camera after each frame's updates and runs its timed zooms. Normal following
 * eases the height towards the target within the level's bounds, takes the depth from posZ and
 * reports each step through OnMove. The booster zoom only changes posZ and leaves the placing to
 * that following, while the win zoom switches following off and moves the camera itself. Both
 * restart through a stored handle, stopping the earlier run first so that two runs do not write
 * the same values.
 */
#include "gameplay/level/CameraFollow.h"

#include "core/events/EventDispatcherExtension.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

#include <cmath>

namespace {
// Half the level width in view at rest (11.5 units across) and zoomed out (14 units across).
constexpr float HalfWidthAtRest = 5.75f;
constexpr float HalfWidthZoomedOut = 7.0f;
// Twice HalfWidthAtRest; the two must change together, or the follow bounds no longer match the
// view.
constexpr float VisibleWidth = 11.5f;
// Share of the visible height kept inside the level at the top and the bottom.
constexpr float MarginShare = 5.0f;
constexpr float ZoomSeconds = 0.5f;
// Win zoom: the wide angle first, then the close-up on the character.
constexpr float WinWideAngle = 12.0f;
constexpr float WinWideSeconds = 0.5f;
constexpr float WinWaitSeconds = 0.75f;
constexpr float WinCloseAngle = 8.0f;
constexpr float WinHeightAboveTarget = 1.5f;
// Accumulated physics steps land a hair below their sum; count a step that gets this close as done.
constexpr float StepSlack = 1e-4f;
} // namespace

void CameraFollow::OnCreate() {
    Instance = this;
    _camera = GetComponent<engine::Camera>();
    if (!_camera)
        engine::Log::Error("CameraFollow on '", GetTransform().Path(),
                           "': no Camera on the same object; depths assume a square screen");
    // Needs _camera for the aspect and must come before posZ is copied from its result. lastPos
    // starts at the current position so that the first OnMove reports only real movement.
    ComputeDepths();
    posZ = defaultPosZ;
    lastPos = GetTransform().Position();
}

// Half the width divided by the aspect gives half the height, and dividing that by the tangent of
// half the view angle gives the distance. With aspect 0.5 and 20 degrees the visible height is 23,
// the resting depth about -65.2 and the zoomed-out depth about -79.4. Both are negative because
// the camera stands on the negative z side.
void CameraFollow::ComputeDepths() {
    const float aspect = _camera ? _camera->Aspect() : 1.0f;
    const float tanHalf = std::tan(fieldOfView / 2.0f * engine::Mathf::Deg2Rad);
    maximumVisibleHeight = VisibleWidth / aspect;
    defaultPosZ = -HalfWidthAtRest / aspect / tanHalf;
    minPosZ = -HalfWidthZoomedOut / aspect / tanHalf;
}

void CameraFollow::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerRevive, &CameraFollow::OnPlayerRevive);
}

void CameraFollow::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerRevive, &CameraFollow::OnPlayerRevive);
}

void CameraFollow::OnPlayerRevive(const std::any&) {
    if (fxSpeed) fxSpeed->Stop();
}

void CameraFollow::OnLateFrame() {
    // After every frame's updates, so the character's final position of the frame is used.
    engine::SceneObject* followed = target.Get();
    if (!isFollow || !followed) return;
    const engine::Vec3 current = GetTransform().Position();
    const engine::Vec3 wanted = followed->transform.Position();
    const float wantedY = engine::Mathf::Clamp(wanted.y + offset.y, minValues.y, maxValues.y);
    // At 0.125 a gap of 8 units closes by 1 in the first frame and by 0.875 in the next. Depth is
    // not eased here, since Zoom already changes it gradually.
    const float t = engine::Mathf::Clamp01(smoothSpeed);
    // While the level runs the camera stays on the level's middle.
    const float x = GamePlayData::isEndGame ? current.x + (wanted.x - current.x) * t : 0.0f;
    const engine::Vec3 moved(x, current.y + (wantedY - current.y) * t, posZ);
    GetTransform().SetPosition(moved);
    // Raised before lastPos is overwritten; the other way round each reported movement would be
    // zero.
    if (!OnMove.Empty()) OnMove.Raise(moved - lastPos);
    lastPos = moved;
}

void CameraFollow::SetTarget(engine::SceneObject* newTarget) {
    target = newTarget;
    posZ = defaultPosZ;
}

void CameraFollow::ResetCamera(bool follow) {
    isFollow = follow;
    if (fxSpeed) fxSpeed->Stop();
    // Switching following off leaves the view angle and any running zoom as they are.
    if (!follow) return;
    if (_camera) _camera->fieldOfView = fieldOfView;
    StopSequence(_winZoomSequence);
    StopSequence(_fieldOfViewSequence);
}

void CameraFollow::SetRange(engine::Vec3 minPos, engine::Vec3 maxPos) {
    // With a visible height of 23 the margin is 4.6, so a level from 0 to 100 gives follow bounds
    // of 4.6 and 95.4.
    const float margin = maximumVisibleHeight / MarginShare;
    minValues = minPos + engine::Vec3(0.0f, margin, 0.0f);
    maxValues = maxPos - engine::Vec3(0.0f, margin, 0.0f);
}

void CameraFollow::UpdateCamera() {
    // The old margin must come off before maximumVisibleHeight changes, since it was added with
    // the old value. A lower bound of 4.6 at height 23 goes back to 0, then becomes 4 if the new
    // height is 20.
    minValues.y -= maximumVisibleHeight / MarginShare;
    maxValues.y += maximumVisibleHeight / MarginShare;
    maximumVisibleHeight = VisibleWidth / (_camera ? _camera->Aspect() : 1.0f);
    lastPos = GetTransform().Position();
    minValues.y += maximumVisibleHeight / MarginShare;
    maxValues.y -= maximumVisibleHeight / MarginShare;
}

void CameraFollow::SetEnableCameraSpeed(bool value) {
    StopSequence(_zoomSequence);
    _zoomSequence = StartSequence(Zoom(value));
}

void CameraFollow::WinZoomTarget(float duration, std::function<void()> onFinish) {
    StopSequence(_winZoomSequence);
    _winZoomSequence = StartSequence(WinZoom(duration, std::move(onFinish)));
}

engine::Sequence CameraFollow::Zoom(bool isZoomOut) {
    if (fxSpeed) {
        if (isZoomOut)
            fxSpeed->Play();
        else
            fxSpeed->Stop();
    }
    // Starting from the current depth lets a zoom reversed halfway turn back without a jump; it
    // still takes the full ZoomSeconds.
    const float start = posZ;
    const float goal = isZoomOut ? minPosZ : defaultPosZ;
    float elapsed = 0.0f;
    while (true) {
        co_await engine::Wait::PhysicsStep();
        elapsed += engine::Time::PhysicsStep();
        if (elapsed >= ZoomSeconds - StepSlack) break;
        posZ = start + (goal - start) * engine::Mathf::Clamp01(elapsed / ZoomSeconds);
    }
    posZ = goal;
    _zoomSequence = {};
}

engine::Sequence CameraFollow::ChangeFieldOfView(float duration, float angle) {
    if (!_camera) co_return;
    const float start = _camera->fieldOfView;
    float elapsed = 0.0f;
    // Progress depends on the number of frames, not on the clock: with a step of 0.02 a duration
    // of 0.5 takes about 25 frames. A zero duration skips the loop, and so the division, and sets
    // the angle at once.
    while (elapsed < duration) {
        elapsed += engine::Time::PhysicsStep(); // a fixed amount per frame, by design
        if (!_camera) co_return;
        _camera->fieldOfView = start + (angle - start) * engine::Mathf::Clamp01(elapsed / duration);
        co_await engine::Wait::NextFrame();
    }
    if (_camera) _camera->fieldOfView = angle;
    _fieldOfViewSequence = {};
}

engine::Sequence CameraFollow::WinZoom(float duration, std::function<void()> onFinish) {
    StopSequence(_fieldOfViewSequence);
    _fieldOfViewSequence = StartSequence(ChangeFieldOfView(WinWideSeconds, WinWideAngle));
    UpdateCamera();
    co_await GameHelper::WaitForSeconds(WinWaitSeconds);

    // Following went on through the wide angle and the wait. From here it would pull the camera
    // back each frame. OnMove is not raised during the close-up either.
    isFollow = false;
    // A separate reference, so a later SetTarget does not change whom this zoom moves in on, and
    // the character's removal can be noticed after each wait.
    engine::Ref<engine::SceneObject> character = target;
    // Zoom in only once the character has stopped travelling along its rope.
    auto travelling = [character] {
        PlayerController* live = PlayerController::Instance.Get();
        // Waits only when the followed object is the live player; for another target the close-up
        // starts at once.
        return character && live && &live->Owner() == character.Get() && live->isMove;
    };
    while (travelling())
        co_await engine::Wait::PhysicsStep();

    if (!character) {
        engine::Log::Warning(
            "CameraFollow: the win zoom has no character to move in on; it ends where it is");
    } else {
        const engine::Vec3 startPosition = GetTransform().Position();
        const float startAngle = _camera ? _camera->fieldOfView : WinCloseAngle;
        // Worked out afresh at each step, because the character may still change position during
        // the close-up.
        auto goalOf = [this](const engine::SceneObject& followed) {
            const engine::Vec3 p = followed.transform.Position();
            return engine::Vec3(p.x, p.y + WinHeightAboveTarget, posZ);
        };
        float elapsed = 0.0f;
        while (elapsed < duration && character) {
            co_await engine::Wait::PhysicsStep();
            elapsed += engine::Time::PhysicsStep();
            // The character may have gone during the wait, so it is checked again before being
            // used.
            if (!character) break;
            const float t = engine::Mathf::Clamp01(elapsed / duration);
            // Interpolates from the fixed start, so the move is even: half the duration covers
            // half the way.
            GetTransform().SetPosition(engine::Vec3::Lerp(startPosition, goalOf(*character), t));
            if (_camera) _camera->fieldOfView = startAngle + (WinCloseAngle - startAngle) * t;
        }
        // Lands exactly on the goal, also when a zero duration skipped the loop. If the character
        // has gone, the position stays but the angle is still completed.
        if (character) GetTransform().SetPosition(goalOf(*character));
        if (_camera) _camera->fieldOfView = WinCloseAngle;
    }
    // Cleared before the callback, so that a callback starting a new win zoom neither stops this
    // finished run nor has its own handle wiped afterwards. The callback runs even when there was
    // no character to move in on.
    _winZoomSequence = {};
    if (onFinish) onFinish();
}

void CameraFollow::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, CameraFollow)
        .Field("offset", &CameraFollow::offset)
        .Field("smoothSpeed", &CameraFollow::smoothSpeed)
        .Field("minValues", &CameraFollow::minValues)
        .Field("maxValues", &CameraFollow::maxValues)
        .Field("fieldOfView", &CameraFollow::fieldOfView)
        .Field("fxSpeed", &CameraFollow::fxSpeed)
        .Field("isFollow", &CameraFollow::isFollow)
        .Method("SetEnableCameraSpeed", &CameraFollow::SetEnableCameraSpeed)
        .Method("ResetCamera", &CameraFollow::ResetCamera);
}
