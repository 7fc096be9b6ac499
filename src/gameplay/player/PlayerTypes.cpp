#include "core/GameTypes.h"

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
// wrapper's base is one of the level types.
void RegisterPlayerTypes() {
    engine::Registry& r = engine::Registry::Instance();
    r.Enum<PlaneDirection>({{"None", 0}, {"Up", 1}, {"Down", 2}, {"Right", 3}, {"Left", 4}});
    r.Enum<Corner>({{"TopLeft", 1}, {"TopRight", 2}, {"BottomLeft", 3}, {"BottomRight", 4}});
    r.Enum<TypeObject>({{"Default", 0},
                        {"Box", 1},
                        {"Player", 2},
                        {"Enemy", 3},
                        {"Switch", 4},
                        {"GroundBox", 5},
                        {"Heavy", 6}});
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
