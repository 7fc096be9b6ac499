#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) { (void)registry; }

void InstallRenderSystem(World& world) { (void)world; }

} // namespace engine
