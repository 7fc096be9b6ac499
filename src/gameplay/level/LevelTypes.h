#pragma once
// The level flow, the level root, its camera and the time scale.

void RegisterLevelTypes();
