/*
 * Installs the engine's systems in a world and registers its types, each from one explicit list.
 */
#include "engine/core/EngineSetup.h"

#include "engine/core/MissingComponent.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void InstallEngineSystems(World& world) {
    // Input first: systems run their hooks in this order within each phase.
    InstallInputSystem(world);
    InstallPhysicsSystem(world);
    InstallAnimationSystem(world);
    InstallTweenSystem(world);
    InstallRenderSystem(world);
    InstallUiSystem(world);
    InstallWebSystem(world);
}

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call made during registration returns at once.
    done = true;
    Registry& r = Registry::Instance();
    // Registered here directly because this type comes from the core and not from one of the areas
    // below.
    ENGINE_COMPONENT(r, MissingComponent).Field("typeName", &MissingComponent::typeName);
    RegisterInputTypes(r);
    RegisterPhysicsTypes(r);
    RegisterAnimationTypes(r);
    RegisterTweenTypes(r);
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterWebTypes(r);
}

} // namespace engine
