#pragma once
// Registers every game, foundation and live-ops type with the engine's registry; safe to call again.
// The app and the test fixture call it once before they load any template.

void RegisterGameTypes();

// Each part of the game lists its own types in one function.
void RegisterCoreTypes();
void RegisterFoundationTypes();
