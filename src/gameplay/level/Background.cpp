/*
 * Shifts the backdrop by a share of each camera movement reported through OnMove. It joins that
 * event at PlayGame, not when enabled, and isMove records this so that a repeated PlayGame does
 * not add a second handler and double the shift.
 */
#include "gameplay/level/Background.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "gameplay/level/CameraFollow.h"

void Background::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &Background::OnPlayGame);
}

void Background::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &Background::OnPlayGame);
    if (isMove)
        if (CameraFollow* camera = CameraFollow::Instance.Get())
            camera->OnMove.Remove(this, &Background::FollowCamera);
}

void Background::OnPlayGame(const std::any&) {
    if (isMove) return;
    // Without a camera isMove stays false, so the next PlayGame tries again.
    CameraFollow* camera = CameraFollow::Instance.Get();
    if (!camera) {
        engine::Log::Warning("Background on '", GetTransform().Path(),
                             "': no CameraFollow; the backdrop stays put");
        return;
    }
    isMove = true;
    camera->OnMove.Add(this, &Background::FollowCamera);
}

void Background::FollowCamera(engine::Vec3 delta) {
    // A camera rise of 2 units lifts the backdrop by 1.6; sideways and depth movement are ignored.
    GetTransform().Translate(engine::Vec3::Up() * (0.8f * delta.y), true);
}

void Background::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Background).Field("isMove", &Background::isMove);
}
