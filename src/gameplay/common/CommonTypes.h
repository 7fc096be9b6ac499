#pragma once
// What the character and the enemies share: facing, health and the ragdoll switch.

void RegisterCommonTypes();
