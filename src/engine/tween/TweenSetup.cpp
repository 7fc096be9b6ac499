#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterTweenTypes(Registry& registry) { (void)registry; }

void InstallTweenSystem(World& world) { (void)world; }

} // namespace engine
