/*
 * Asks the world, on creation, to carry the owning object over scene changes.
 */
#include "core/utils/DontDestroy.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

void DontDestroy::OnCreate() {
    GetWorld().KeepAcrossScenes(&Owner());
}

void DontDestroy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, DontDestroy);
}
