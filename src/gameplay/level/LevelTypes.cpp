#include "core/GameTypes.h"

#include "core/actors/BaseAnimController.h"
#include "core/actors/EffectPools.h"
#include "core/actors/GraySkin.h"
#include "core/actors/ObjectProvider.h"
#include "core/actors/Rotation.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/level/Background.h"
#include "gameplay/level/BaseLevelController.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/skins/SkinController.h"

// Level loading and the level root, camera and time scale, the shared actor components and the
// skins. Bases come before the types that derive from them, so the derived types inherit their
// fields.
void RegisterLevelTypes() {
    engine::Registry& r = engine::Registry::Instance();
    engine::StaticState::AddReset("GamePlayData", [] { GamePlayData::Reset(); });

    HealthController::Register(r);
    BaseAnimController::Register(r);
    GraySkin::Register(r);
    Rotation::Register(r);
    ObjectProvider::Register(r);
    RegisterEffectPools(r);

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

    CharacterAsset::Register(r);
    SkinController::Register(r);
    engine::StaticState::AddReset("SkinController", [] { SkinController::Instance.Reset(); });
}
