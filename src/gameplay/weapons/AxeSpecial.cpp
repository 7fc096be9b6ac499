/*
 * Lets the special axe's damage radius grow with its size: a radius of 2 at x scale 1.5 gives 3.
 */
#include "gameplay/weapons/AxeSpecial.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

// The x scale is free of the throw side's sign, which ApplyThrowScale puts on y.
float AxeSpecial::DamageRadius() const {
    return explosionRadius * GetTransform().LocalScale().x;
}

void AxeSpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, AxeSpecial)
        .Base<Axe>()
        .Field("damage", &AxeSpecial::damage)
        .Field("damageReturn", &AxeSpecial::damageReturn)
        .Method("SetDamageReturn", &AxeSpecial::SetDamageReturn);
}
