#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterWebTypes(Registry& registry) { (void)registry; }

void InstallWebSystem(World& world) { (void)world; }

} // namespace engine
