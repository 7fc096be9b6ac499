#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterUiTypes(Registry& registry) { (void)registry; }

void InstallUiSystem(World& world) { (void)world; }

} // namespace engine
