#pragma once
// One place that lists the engine's systems and types, so nothing depends on static-initialiser order.

namespace engine {

class World;
class Registry;

// Adds every engine system to a new world; World's constructor calls it.
void InstallEngineSystems(World& world);
// Registers the engine's component and record types and resource loaders; safe to call again.
void RegisterEngineTypes();

} // namespace engine
