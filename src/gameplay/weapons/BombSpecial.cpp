/*
 * Lets the special bomb's damage radius grow with its size: a radius of 2 at x scale 1.5 gives 3.
 */
#include "gameplay/weapons/BombSpecial.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

float BombSpecial::DamageRadius() const {
    return explosionRadius * GetTransform().LocalScale().x;
}

void BombSpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BombSpecial)
        .Base<Bomb>()
        .Field("damageReturn", &BombSpecial::damageReturn)
        .Method("SetDamageReturn", &BombSpecial::SetDamageReturn);
}
