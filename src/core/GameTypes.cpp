/*
 * Runs the registration lists of the engine and the game's parts once, in a fixed order.
 */
#include "core/GameTypes.h"

#include "engine/core/EngineSetup.h"

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once.
    done = true;
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    RegisterEnemyTypes();
    RegisterPlayerTypes();
    RegisterFoundationTypes();
    RegisterScreenTypes();
}
