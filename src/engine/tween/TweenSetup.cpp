#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void RegisterTweenTypes(Registry& registry) {
    // Eases are read by name through their own field codec (any case, dashes allowed).
    ENGINE_ENUM(registry, LoopType, Restart, Yoyo, Incremental);
}

void InstallTweenSystem(World& world) {
    world.AddSystem(std::make_unique<TweenSystem>(world));
}

} // namespace engine
