#include "screens/ScreenTypes.h"

#include "engine/core/Registry.h"
#include "screens/animation/SOAnimationPresets.h"
#include "screens/animation/UIAutoAnimation.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/BaseCanvasController.h"
#include "screens/framework/CanvasController.h"
#include "screens/framework/UIAnimation.h"
#include "screens/loading/BaseLoading.h"
#include "screens/loading/Loading.h"
#include "screens/popups/PopupNoInternet.h"
#include "screens/popups/PopupRate.h"
#include "screens/popups/PopupSetting.h"
#include "screens/popups/PopupText.h"
#include "screens/review/InAppReviewController.h"
#include "screens/review/InAppReviewService.h"
#include "screens/widgets/AnimationExclamation.h"
#include "screens/widgets/ButtonMaster.h"
#include "screens/widgets/ButtonPreset.h"
#include "screens/widgets/GButton.h"
#include "screens/widgets/ToggleUI.h"
#include "screens/widgets/UpdateResource.h"

void RegisterScreenTypes() {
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
}
