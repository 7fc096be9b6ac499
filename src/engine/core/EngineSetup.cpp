#include "engine/core/EngineSetup.h"

#include "engine/core/MissingComponent.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void InstallEngineSystems(World& world) {
    (void)world;
    // Each engine area adds its system here, in frame order of no importance (the hooks set it).
}

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Instance();
    r.Component<MissingComponent>("MissingComponent").Field("typeName", &MissingComponent::typeName);
}

} // namespace engine
