/*
 * Hooks input into the engine: one function adds a named reset for the static input state, the
 * other gives the world its InputSystem.
 */
#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <memory>

namespace engine {

void RegisterInputTypes(Registry& registry) {
    (void)registry;
    StaticState::AddReset("Input", [] { Input::Reset(); });
}

void InstallInputSystem(World& world) {
    world.AddSystem(std::make_unique<InputSystem>());
}

} // namespace engine
