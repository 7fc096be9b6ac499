/*
 * Starts a timed wait on enable that switches the object off, and cancels it on disable.
 */
#include "core/utils/TimedObject.h"

#include "core/utils/GameHelper.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

void TimedObject::OnEnable() {
    _wait = StartSequence(DeactivateLater());
}

void TimedObject::OnDisable() {
    // An object disabled after 2 of its 5 seconds gets a full 5 when enabled again, not the 3 left
    // over.
    StopSequence(_wait);
    _wait = {};
}

engine::Sequence TimedObject::DeactivateLater() {
    co_await GameHelper::WaitForSeconds(lifetime);
    Owner().SetActive(false);
}

void TimedObject::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, TimedObject).Field("lifetime", &TimedObject::lifetime);
}
