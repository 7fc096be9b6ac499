/*
 * Turns the primary pointer's phase into at most one raised event per frame, with the stored point
 * as its payload. The camera found at start serves only as a condition for refreshing that point;
 * no projection goes through it.
 */
#include "gameplay/player/ScreenToWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void ScreenToWorld::OnStart() {
    mainCamera = engine::Camera::Main();
    if (!mainCamera)
        engine::Log::Warning("ScreenToWorld on '", GetTransform().Path(),
                             "': no main camera; the pointer position is not read");
}

void ScreenToWorld::OnFrame() {
    if (!isActivate) return;
    const engine::Pointer& pointer = engine::Input::GetPointer();
    const engine::Event<engine::Vec3>* callbacks = nullptr;
    switch (pointer.phase) {
    case engine::PointerPhase::Began:
        callbacks = &OnEnter;
        break;
    // A pointer held still counts as held, so OnStay is raised on every frame between down and up,
    // not only on movement.
    case engine::PointerPhase::Moved:
    case engine::PointerPhase::Stationary:
        callbacks = &OnStay;
        break;
    case engine::PointerPhase::Ended:
        callbacks = &OnExit;
        break;
    case engine::PointerPhase::None:
        // Leaving here keeps callbacks non-null for the Raise below.
        return;
    }
    // Screen pixels as they are: the side-on camera's axes are the screen's.
    if (mainCamera) point = engine::Vec3(pointer.position.x, pointer.position.y, 0.0f);
    // Without a camera the event is still raised, carrying the point as it last stood.
    callbacks->Raise(point);
}

void ScreenToWorld::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ScreenToWorld).Field("isActivate", &ScreenToWorld::isActivate);
}
