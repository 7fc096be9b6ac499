/*
 * Turns the object a little each frame by rate times frame length: 45 degrees per second over 0.02
 * s gives 0.9 degrees.
 */
#include "core/actors/Rotation.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotation::OnFrame() {
    GetTransform().Rotate(eulers * engine::Time::DeltaTime());
}

void Rotation::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Rotation).Field("eulers", &Rotation::eulers);
}
