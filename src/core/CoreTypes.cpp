/*
 * Enters the core's types in the engine's registry, one call after another. The types do their own
 * describing: most through a static Register, some through a free function that may cover several
 * types. The list runs from events and saved data through utilities and actor parts to the ad
 * placements, and its order carries meaning wherever one type builds on another. A new core type
 * needs its own call here, placed after its base.
 */
#include "core/CoreTypes.h"

#include "core/actors/BaseAnimController.h"
#include "core/actors/EffectPools.h"
#include "core/actors/GraySkin.h"
#include "core/actors/ObjectProvider.h"
#include "core/actors/Rotation.h"
#include "core/ads/ShowAoaController.h"
#include "core/ads/ShowHideBannerController.h"
#include "core/ads/ShowInterstitialController.h"
#include "core/ads/ShowMrecController.h"
#include "core/ads/ShowRewardedController.h"
#include "core/common/GameScreen.h"
#include "core/data/CharacterData.h"
#include "core/data/CharacterKey.h"
#include "core/data/GameData.h"
#include "core/data/ResourceItem.h"
#include "core/data/ResourceType.h"
#include "core/data/RewardLevelSpecial.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "core/remoteconfig/SDKInitializer.h"
#include "core/skins/CharacterAsset.h"
#include "core/time/WorldTimeAPI.h"
#include "core/time/WorldTimeSettings.h"
#include "core/utils/DontDestroy.h"
#include "core/utils/HandTutorial.h"
#include "core/utils/SpiderWebShooter.h"
#include "core/utils/TimedObject.h"
#include "engine/core/Registry.h"

// Bases come before the types that derive from them; the ad placements derive from the
// foundation's controllers, so the foundation's list runs first.
void RegisterCoreTypes() {
    // There is no guard against a second run here; RegisterGameTypes holds the flag that keeps
    // this to one pass.
    engine::Registry& r = engine::Registry::Instance();
    RegisterEventID(r);
    EventDispatcher::Register(r);
    RegisterCharacterKey(r);
    RegisterResourceType(r);
    CharacterData::Register(r);
    ResourceItem::Register(r);
    RewardLevelSpecial::Register(r);
    // Takes no registry argument, unlike its neighbours.
    GameData::Register();
    GameScreen::Register(r);
    WorldTimeSettings::Register(r);
    WorldTimeAPI::Register(r);
    DontDestroy::Register(r);
    TimedObject::Register(r);
    HandTutorial::Register(r);
    SpiderWebShooter::Register(r);

    BaseAnimController::Register(r);
    GraySkin::Register(r);
    Rotation::Register(r);
    // Must stay ahead of the effect pools, which name ObjectProvider as their base when they are
    // registered.
    ObjectProvider::Register(r);
    RegisterEffectPools(r);
    CharacterAsset::Register(r);

    ShowAoaController::Register(r);
    ShowHideBannerController::Register(r);
    ShowInterstitialController::Register(r);
    ShowMrecController::Register(r);
    ShowRewardedController::Register(r);
    // The game's start of the analytics and attribution managers.
    SDKInitializer::Register(r);
}
