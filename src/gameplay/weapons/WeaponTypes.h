#pragma once
// The weapons that enemies hold and throw.

void RegisterWeaponTypes();
