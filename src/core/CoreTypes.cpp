#include "core/GameTypes.h"

#include "core/data/CharacterData.h"
#include "core/data/CharacterKey.h"
#include "core/data/GameData.h"
#include "core/data/ResourceItem.h"
#include "core/data/ResourceType.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "core/utils/DontDestroy.h"
#include "core/utils/HandTutorial.h"
#include "core/utils/SpiderWebShooter.h"
#include "core/utils/TimedObject.h"
#include "engine/core/Registry.h"

void RegisterCoreTypes() {
    engine::Registry& r = engine::Registry::Instance();
    RegisterEventID(r);
    EventDispatcher::Register(r);
    RegisterCharacterKey(r);
    RegisterResourceType(r);
    CharacterData::Register(r);
    ResourceItem::Register(r);
    GameData::Register();
    DontDestroy::Register(r);
    TimedObject::Register(r);
    HandTutorial::Register(r);
    SpiderWebShooter::Register(r);
}
