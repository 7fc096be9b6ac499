#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterInputTypes(Registry& registry) { (void)registry; }

void InstallInputSystem(World& world) { (void)world; }

} // namespace engine
