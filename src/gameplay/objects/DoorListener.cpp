/*
 * Registers a door leaf's collider field; its two events are not registered.
 */
#include "gameplay/objects/DoorListener.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

void DoorListener::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, DoorListener).Field("col", &DoorListener::col);
}
