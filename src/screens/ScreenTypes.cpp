/*
 * Registers the whole interface with the engine in one pass: framework, widgets, popups, the level
 * flow's screens, the special-levels mode and the skin shop. Each class describes itself in a
 * static Register, so this code decides just which types are known and in what order. After the
 * types come a reset that empties the static instances of the screens and the GameScreens object
 * handed to LevelScreens.
 */
#include "screens/ScreenTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "screens/animation/SOAnimationPresets.h"
#include "screens/animation/UIAutoAnimation.h"
#include "screens/flow/GameScreens.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/BaseCanvasController.h"
#include "screens/framework/CanvasController.h"
#include "screens/framework/UIAnimation.h"
#include "screens/home/HomeCanvas.h"
#include "screens/home/ToolLevel.h"
#include "screens/ingame/BoosterSpeed.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/ingame/HorizontalUI.h"
#include "screens/ingame/TutorialCanvas.h"
#include "screens/loading/BaseLoading.h"
#include "screens/loading/Loading.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupRate.h"
#include "screens/popups/PopupSetting.h"
#include "screens/popups/PopupText.h"
#include "screens/result/PopupFail.h"
#include "screens/result/PopupLose.h"
#include "screens/result/PopupNewCharacter.h"
#include "screens/result/PopupTutorialComplete.h"
#include "screens/result/PopupWin.h"
#include "screens/review/InAppReviewController.h"
#include "screens/review/InAppReviewService.h"
#include "screens/skins/ElementSkin.h"
#include "screens/skins/GridLayoutAuto.h"
#include "screens/skins/SkinCanvas.h"
#include "screens/special/DataLevelSpecial.h"
#include "screens/special/ElementLevelSpecial.h"
#include "screens/special/LevelSpecial.h"
#include "screens/special/PopupLevelSpecial.h"
#include "screens/special/PopupSpecialLevelCompleted.h"
#include "screens/special/PopupSuggestModeSpecial.h"
#include "screens/widgets/AnimationExclamation.h"
#include "screens/widgets/ButtonMaster.h"
#include "screens/widgets/ButtonPreset.h"
#include "screens/widgets/GButton.h"
#include "screens/widgets/ToggleUI.h"
#include "screens/widgets/UpdateResource.h"

#include <memory>

void RegisterScreenTypes() {
    // The one registry is passed by reference to each Register call below, so all the types end up
    // in the same place. A new type has to be listed here as well as having its own Register.
    engine::Registry& r = engine::Registry::Instance();
    // Framework first: every screen derives from BaseBox.
    UIAnimation::Register(r);
    BaseBox::Register(r);
    BaseCanvasController::Register(r);
    CanvasController::Register(r);
    ButtonPreset::Register(r);
    GButton::Register(r);
    ToggleUI::Register(r);
    UpdateResource::Register(r);
    AnimationExclamation::Register(r);
    ButtonMaster::Register(r);
    SOAnimationPresets::Register(r);
    UIAutoAnimation::Register(r);
    BaseLoading::Register(r);
    Loading::Register(r);
    PopupSetting::Register(r);
    PopupNoInternet::Register(r);
    Quenworth::Scripts::GameUI::Popup::PopupRate::Register(r);
    Quenworth::Scripts::GameUI::Popup::PopupText::Register(r);
    InAppReviewService::Register(r);
    InAppReviewController::Register(r);

    // The level flow's screens, which the level flow reaches through LevelScreens.
    HorizontalUI::Register(r);
    // These eleven types, from HorizontalUI to PopupNewCharacter, are the ones
    // RegisterGameScreenTypes lists, in the same order. A change to one list usually has to be
    // made in the other.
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

    // The special-levels mode.
    LevelSpecial::Register(r);
    DataLevelSpecial::Register(r);
    ElementLevelSpecial::Register(r);
    PopupLevelSpecial::Register(r);
    PopupSpecialLevelCompleted::Register(r);
    PopupSuggestModeSpecial::Register(r);

    // The skin shop, opened from home.
    GridLayoutAuto::Register(r);
    ElementSkin::Register(r);
    SkinCanvas::Register(r);
    // Static instances belong to the classes, not to a scene, so they keep their value until
    // something clears them. A screen with a static instance needs a line in this lambda, or the
    // instance stays set after the reset.
    engine::StaticState::AddReset("GameScreens", [] {
        GameCanvas::instance.Reset();
        TutorialCanvas::instance.Reset();
        HomeCanvas::Instance.Reset();
        PopupWin::instance.Reset();
        PopupFail::instance.Reset();
        PopupLose::instance.Reset();
        PopupTutorialComplete::instance.Reset();
        PopupNewCharacter::instance.Reset();
        PopupLevelSpecial::instance.Reset();
        PopupSpecialLevelCompleted::instance.Reset();
        PopupSuggestModeSpecial::instance.Reset();
        SkinCanvas::instance.Reset();
    });
    // Ownership moves to LevelScreens with the unique_ptr, so nothing here keeps a pointer to the
    // object.
    LevelScreens::Install(std::make_unique<GameScreens>());
}
