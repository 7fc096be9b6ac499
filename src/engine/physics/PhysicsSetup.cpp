#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) { (void)registry; }

void InstallPhysicsSystem(World& world) { (void)world; }

} // namespace engine
