/*
 * Registers the level's component types with the engine registry and gives StaticState a named
 * reset callback for each piece of static state used here. The types become known in call order,
 * so a new derived type goes below its base.
 */
#include "gameplay/level/LevelTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "gameplay/level/Background.h"
#include "gameplay/level/BaseLevelController.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelData.h"

// Bases come before the types that derive from them, so the derived types inherit their fields.
void RegisterLevelTypes() {
    engine::Registry& r = engine::Registry::Instance();
    // The lambda captures nothing and reaches the static state only when it runs, so adding it
    // here resets nothing yet. The three below work the same way.
    engine::StaticState::AddReset("GamePlayData", [] { GamePlayData::Reset(); });

    ControllerTimeScale::Register(r);
    engine::StaticState::AddReset("ControllerTimeScale", [] { ControllerTimeScale::Instance.Reset(); });
    CameraFollow::Register(r);
    engine::StaticState::AddReset("CameraFollow", [] { CameraFollow::Instance.Reset(); });
    Background::Register(r);

    GameResources::Scripts::Controllers::BaseLevelController::Register(r);
    LevelController::Register(r);
    GameController::Register(r);
    engine::StaticState::AddReset("GameController", [] { GameController::Instance.Reset(); });
    LevelData::Register(r);
}
