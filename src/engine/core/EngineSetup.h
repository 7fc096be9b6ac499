#pragma once
// One place that lists the engine's systems and types, so nothing depends on static-initialiser order.

namespace engine {

class World;
class Registry;

// Adds every engine system to a new world; World's constructor calls it.
void InstallEngineSystems(World& world);
// Registers the engine's component and record types and resource loaders; safe to call again.
void RegisterEngineTypes();

// Each engine area fills in its own pair, in src/engine/<area>/<Area>Setup.cpp.
void RegisterPhysicsTypes(Registry& registry);
void InstallPhysicsSystem(World& world);
void RegisterAnimationTypes(Registry& registry);
void InstallAnimationSystem(World& world);
void RegisterRenderTypes(Registry& registry);
void InstallRenderSystem(World& world);
void RegisterUiTypes(Registry& registry);
void InstallUiSystem(World& world);
void RegisterInputTypes(Registry& registry);
void InstallInputSystem(World& world);
void RegisterTweenTypes(Registry& registry);
void InstallTweenSystem(World& world);
void RegisterWebTypes(Registry& registry);
void InstallWebSystem(World& world);

} // namespace engine
