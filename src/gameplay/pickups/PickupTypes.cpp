/*
 * Adds the three pickup components to the shared engine registry through each one's own Register
 * function.
 */
#include "gameplay/pickups/PickupTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/pickups/Blood.h"
#include "gameplay/pickups/Money.h"
#include "gameplay/pickups/Pizza.h"

void RegisterPickupTypes() {
    engine::Registry& r = engine::Registry::Instance();
    Money::Register(r);
    Blood::Register(r);
    Pizza::Register(r);
}
