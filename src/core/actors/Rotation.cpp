#include "core/actors/Rotation.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotation::OnFrame() {
    GetTransform().Rotate(eulers * engine::Time::DeltaTime());
}

void Rotation::Register(engine::Registry& r) {
    r.Component<Rotation>("Rotation").Field("eulers", &Rotation::eulers);
}
