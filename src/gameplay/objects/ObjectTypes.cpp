/*
 * Enters the level objects' enums and component classes into the engine's single Registry
 * instance. RegisterObjectTypes is the entry point: it registers the two enums first and then
 * calls the static Register of each component class in turn. A new object type needs both its
 * header and its call added here.
 */
#include "gameplay/objects/ObjectTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/objects/Breakable.h"
#include "gameplay/objects/Door.h"
#include "gameplay/objects/DoorListener.h"
#include "gameplay/objects/Dumbbell.h"
#include "gameplay/objects/GroundBox.h"
#include "gameplay/objects/IronBar.h"
#include "gameplay/objects/KillObject.h"
#include "gameplay/objects/Laser.h"
#include "gameplay/objects/LaserCouple.h"
#include "gameplay/objects/LaserState.h"
#include "gameplay/objects/ModeDirection.h"
#include "gameplay/objects/MovingObject.h"
#include "gameplay/objects/PingPongMove.h"
#include "gameplay/objects/RotateLoopWithPause.h"
#include "gameplay/objects/Spike.h"
#include "gameplay/objects/Switch.h"
#include "gameplay/objects/WoodBridge.h"
#include "gameplay/objects/WoodenBox.h"
#include "gameplay/objects/WoodenCrate.h"

namespace {
// The using declaration gives the macro the bare enum name and ends with this function. The
// enumerators are listed by hand, so a new one has to be added here too.
void RegisterModeDirection(engine::Registry& r) {
    using Quenworth::Scripts::Component::ModeDirection;
    ENGINE_ENUM(r, ModeDirection, Direction2D, DirectionHorizontal, DirectionVertical, None);
}
} // namespace

void RegisterObjectTypes() {
    engine::Registry& r = engine::Registry::Instance();
    ENGINE_ENUM(r, LaserState, Green, Yellow, Red);
    RegisterModeDirection(r);

    Breakable::Register(r);
    GroundBox::Register(r);
    IronBar::Register(r);
    WoodBridge::Register(r);
    WoodenBox::Register(r);
    WoodenCrate::Register(r);

    Spike::Register(r);
    Laser::Register(r);
    LaserCouple::Register(r);
    KillObject::Register(r);

    GameResources::Scripts::GamePlay::Objects::Switch::Register(r);
    DoorListener::Register(r);
    Door::Register(r);
    MovingObject::Register(r);
    RotateLoopWithPause::Register(r);
    Dumbbell::Register(r);
    Quenworth::Scripts::Component::PingPongMove::Register(r);
}
