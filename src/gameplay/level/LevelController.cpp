/*
 * Passes a revive request on to the live level; without a live level it logs a warning and changes
 * nothing.
 */
#include "gameplay/level/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "gameplay/level/LevelData.h"

void LevelController::Revive() {
    LevelData* live = levelObject.Get();
    if (!live) {
        engine::Log::Warning("LevelController: Revive without a live level; nothing to revive");
        return;
    }
    live->Revive();
}

void LevelController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, LevelController)
        .Base<GameResources::Scripts::Controllers::BaseLevelController>()
        .Method("Revive", &LevelController::Revive);
}
