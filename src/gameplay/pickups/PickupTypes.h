#pragma once
// What the character picks up: coins, blood and pizza.

void RegisterPickupTypes();
