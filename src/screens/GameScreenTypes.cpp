/*
 * Puts the game's screens in the engine registry, each through its own static Register, then adds
 * a reset for the state those classes keep in static members. Its last step gives LevelScreens a
 * GameScreens object, through which the level flow opens and closes these screens.
 */
#include "screens/GameScreenTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "screens/flow/GameScreens.h"
#include "screens/home/HomeCanvas.h"
#include "screens/home/ToolLevel.h"
#include "screens/ingame/BoosterSpeed.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/ingame/HorizontalUI.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/result/PopupFail.h"
#include "screens/result/PopupLose.h"
#include "screens/result/PopupNewCharacter.h"
#include "screens/result/PopupTutorialComplete.h"
#include "screens/result/PopupWin.h"

#include <memory>

void RegisterGameScreenTypes() {
    engine::Registry& r = engine::Registry::Instance();

    HorizontalUI::Register(r);
    BoosterSpeed::Register(r);
    ToolLevel::Register(r);

    GameCanvas::Register(r);
    TutorialCanvas::Register(r);
    HomeCanvas::Register(r);
    PopupWin::Register(r);
    PopupFail::Register(r);
    PopupLose::Register(r);
    PopupTutorialComplete::Register(r);
    PopupNewCharacter::Register(r);
    // The lambda captures nothing and touches only static members, so it does not depend on any
    // screen object being alive. A screen added above with a static instance needs its own line
    // here too.
    engine::StaticState::AddReset("GameScreens", [] {
        GameCanvas::instance.Reset();
        TutorialCanvas::instance.Reset();
        HomeCanvas::Instance.Reset();
        PopupWin::instance.Reset();
        PopupFail::instance.Reset();
        PopupLose::instance.Reset();
        PopupTutorialComplete::instance.Reset();
        PopupNewCharacter::instance.Reset();
        GameScreens::ResetKept();
    });

    LevelScreens::Install(std::make_unique<GameScreens>());
}
