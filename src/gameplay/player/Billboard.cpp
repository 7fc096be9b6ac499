#include "gameplay/player/Billboard.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/level/CameraFollow.h"

namespace {
// In front of the level, towards the camera, so the bar is never hidden by the scenery.
constexpr float CanvasZ = -4.0f;
} // namespace

void Billboard::OnStart() {
    if (CameraFollow* follow = CameraFollow::Instance.Get())
        mainCamera = &follow->Owner();
    else if (engine::Camera* camera = engine::Camera::Main())
        mainCamera = &camera->Owner();
}

void Billboard::OnLateFrame() {
    engine::SceneObject* followed = followTransform.Get();
    if (!followed) return;
    engine::Transform& own = GetTransform();
    engine::SceneObject* camera = mainCamera.Get();
    // Nothing it reads has moved since it last placed itself: the placement would be the same.
    const Placed seen{followed, followed->transform.ChangeCount(), camera,
                      camera ? camera->transform.ChangeCount() : 0u, own.ChangeCount()};
    if (seen == _placed) return;
    const engine::Vec3 at = followed->transform.Position();
    const engine::Vec3 position(at.x, at.y + offset, CanvasZ);
    own.SetPosition(position);
    if (camera) own.LookAt(position + camera->transform.Forward());
    // The character mirrors itself to face left; the text must not.
    if (own.LossyScale().x < 0.0f) {
        engine::Vec3 scale = own.LocalScale();
        own.SetLocalScale({-scale.x, scale.y, scale.z});
    }
    _placed = {followed, seen.followedChange, camera, seen.cameraChange, own.ChangeCount()};
}

void Billboard::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Billboard)
        .Field("followTransform", &Billboard::followTransform)
        .Field("offset", &Billboard::offset)
        .Field("smoothSpeed", &Billboard::smoothSpeed);
}
