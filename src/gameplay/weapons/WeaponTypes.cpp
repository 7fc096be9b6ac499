#include "gameplay/weapons/WeaponTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/weapons/Axe.h"
#include "gameplay/weapons/AxeSpecial.h"
#include "gameplay/weapons/BaseWeapon.h"
#include "gameplay/weapons/Bomb.h"
#include "gameplay/weapons/BombSpecial.h"
#include "gameplay/weapons/ThrownWeapon.h"

// Bases come before the kinds that derive from them, so the kinds inherit their fields.
void RegisterWeaponTypes() {
    engine::Registry& r = engine::Registry::Instance();
    BaseWeapon::Register(r);
    ThrownWeapon::Register(r);
    Axe::Register(r);
    AxeSpecial::Register(r);
    Bomb::Register(r);
    BombSpecial::Register(r);
}
