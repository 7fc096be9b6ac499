/*
 * Enters the character's enums and component types in the engine's single registry. The enums go
 * in first, then PlayerConfigure, then the components, each through its own static Register. What
 * a type exposes is therefore stated beside that type, and only the set of types and their order
 * is decided here.
 */
#include "gameplay/player/PlayerTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/Billboard.h"
#include "gameplay/player/Corner.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/HealthBar.h"
#include "gameplay/player/InputPlayer.h"
#include "gameplay/player/PlaneChecker.h"
#include "gameplay/player/PlaneDirection.h"
#include "gameplay/player/PlayerConfigure.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerPoint.h"
#include "gameplay/player/PointController.h"
#include "gameplay/player/ScreenToWorld.h"
#include "gameplay/player/SpiderWeb.h"
#include "gameplay/player/TrailSpeed.h"
#include "gameplay/player/TypeObject.h"

// The character and its parts. Bases come before the types that derive from them; the animation
// wrapper's base is one of the core's actor parts.
void RegisterPlayerTypes() {
    engine::Registry& r = engine::Registry::Instance();
    // The enumerators are spelled out one by one, so a value added to one of these enums has to be
    // added to its line here as well. The TypeObject list follows the header's values 0 to 6.
    ENGINE_ENUM(r, PlaneDirection, None, Up, Down, Right, Left);
    ENGINE_ENUM(r, Corner, TopLeft, TopRight, BottomLeft, BottomRight);
    ENGINE_ENUM(r, TypeObject, Default, Box, Player, Enemy, Switch, GroundBox, Heavy);
    PlayerConfigure::Register(r);

    ScreenToWorld::Register(r);
    InputPlayer::Register(r);
    AnimPlayerController::Register(r);
    PlaneChecker::Register(r);
    TrailSpeed::Register(r);
    SpiderWeb::Register(r);
    PointController::Register(r);
    GrappleRope::Register(r);
    GrapplingGun::Register(r);
    HealthBar::Register(r);
    PlayerPoint::Register(r);
    Billboard::Register(r);
    PlayerController::Register(r);
}
