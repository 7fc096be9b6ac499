/*
 * Reports a collider inside a box placed relative to the object.
 */
#include "gameplay/player/PlaneChecker.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <cstdint>

engine::Collider* PlaneChecker::GetData() const {
    engine::Collider* found[1] = {nullptr};
    const engine::Vec3 center = GetTransform().Position() + boxOffset;
    // The ignored layers are inverted into the layers to test, so 0 tests them all. The box keeps
    // to the world axes however the character turns, and one result slot is enough.
    const uint32_t mask = ~static_cast<uint32_t>(layerNotCheck);
    int count =
        engine::Physics::OverlapBoxNonAlloc(center, boxSize * 0.5f, found, 1, engine::Quat::Identity(), mask);
    return count > 0 ? found[0] : nullptr;
}

void PlaneChecker::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PlaneChecker)
        .Field("boxOffset", &PlaneChecker::boxOffset)
        .Field("boxSize", &PlaneChecker::boxSize)
        .Field("layerNotCheck", &PlaneChecker::layerNotCheck);
}
