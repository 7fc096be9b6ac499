#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "engine/core/EngineSetup.h"
#include "foundation/FoundationTypes.h"
#include "gameplay/common/CommonTypes.h"
#include "gameplay/enemies/EnemyTypes.h"
#include "gameplay/level/LevelTypes.h"
#include "gameplay/objects/ObjectTypes.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/skins/SkinTypes.h"
#include "gameplay/weapons/WeaponTypes.h"
#include "liveops/LiveOpsTypes.h"
#include "screens/ScreenTypes.h"

// Each area's list, lower areas first: a type's base is registered before the type, so the derived
// type inherits the base's fields.
void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    RegisterFoundationTypes();
    RegisterCoreTypes();
    RegisterScreenTypes();
    RegisterCommonTypes();
    RegisterLevelTypes();
    RegisterSkinTypes();
    RegisterWeaponTypes();
    RegisterEnemyTypes();
    RegisterPlayerTypes();
    RegisterPickupTypes();
    RegisterObjectTypes();
    RegisterLiveOpsTypes();
}
