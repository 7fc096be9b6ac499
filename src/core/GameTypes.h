#pragma once
// Registers every game, foundation and live-ops type with the engine's registry; safe to call again.
// The app and the test fixture call it once before they load any template.

void RegisterGameTypes();

// Each part of the game lists its own types in one function.
void RegisterCoreTypes();
// Level loading, camera and time scale, shared actor components and skins; right after the core
// types, before anything that derives from its components.
void RegisterLevelTypes();
// The enemies and their sensing, patrol and ragdoll parts; after the level types.
void RegisterEnemyTypes();
// The character and its parts; after the level types.
void RegisterPlayerTypes();
void RegisterFoundationTypes();
// The screen framework, its widgets and the interface animation; after the core types.
void RegisterScreenTypes();
