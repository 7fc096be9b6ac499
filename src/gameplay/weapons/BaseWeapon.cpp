/*
 * Registers the marker type that ThrownWeapon names as its base.
 */
#include "gameplay/weapons/BaseWeapon.h"

#include "engine/core/Registry.h"

void BaseWeapon::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BaseWeapon);
}
