#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/web/WebSystem.h"

#include <memory>

namespace engine {

// The web layer has no component or record types.
void RegisterWebTypes(Registry& registry) {
    (void)registry;
}

void InstallWebSystem(World& world) {
    world.AddSystem(std::make_unique<WebSystem>());
}

} // namespace engine
