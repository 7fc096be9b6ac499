#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterAnimationTypes(Registry& registry) { (void)registry; }

void InstallAnimationSystem(World& world) { (void)world; }

} // namespace engine
