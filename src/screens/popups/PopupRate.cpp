/*
 * Turns star taps into a rating. Each enable runs SetupRate, which rebuilds both star lists from
 * the holder's children and locks the submit button. ClickStar records the rating and unlocks it,
 * and Submit stores that the player has rated and closes the popup. Buttons and images are matched
 * by position alone, so the holder's children must yield both in the same order.
 */
#include "screens/popups/PopupRate.h"

#include "core/data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/framework/ScreenTemplates.h"
#include "screens/review/InAppReviewController.h"

namespace Quenworth::Scripts::GameUI::Popup {

PopupRate* PopupRate::Setup() {
    return FindOrCreate(instance, ScreenTemplates::PopupRate);
}

void PopupRate::OnEnable() {
    BaseBox::OnEnable();
    SetupRate();
}

void PopupRate::SetupRate() {
    // Locked before the holder is checked, so a popup without stars cannot be submitted.
    if (engine::Button* submit = btnSubmit.Get()) submit->SetInteractable(false);
    engine::SceneObject* holder = stars.Get();
    if (!holder) {
        engine::Log::Error("PopupRate on '", GetTransform().Path(), "' has no stars");
        return;
    }
    // Each star button is listened to once, however often the popup opens.
    for (const engine::Ref<engine::Button>& button : buttonsStar)
        if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
    // The list starts with five empty references; without clearing, the first button would get
    // index 5 instead of 0.
    buttonsStar.clear();
    for (engine::Button* button : holder->GetComponentsInChildren<engine::Button>()) {
        // The size before the button is added is its position: 0 for the first star, 4 for the
        // fifth.
        const int index = static_cast<int>(buttonsStar.size());
        engine::Ref<PopupRate> self(this);
        button->onClick.AddListener(
            [self, index] {
                if (PopupRate* popup = self.Get()) popup->ClickStar(index);
            },
            &Owner());
        buttonsStar.emplace_back(button);
    }
    imagesStar.clear();
    for (engine::Image* image : holder->GetComponentsInChildren<engine::Image>()) {
        image->sprite = starDark;
        imagesStar.emplace_back(image);
    }
}

void PopupRate::ClickStar(int index) {
    rate = index + 1;
    // Tapping the third star gives index 2 and rate 3, with images 0 to 2 light and the rest dark.
    // All images are rewritten, so a lower second choice darkens the higher stars again.
    for (size_t j = 0; j < imagesStar.size(); ++j)
        if (engine::Image* image = imagesStar[j].Get())
            image->sprite = static_cast<int>(j) <= index ? starLight : starDark;
    if (engine::Button* submit = btnSubmit.Get()) submit->SetInteractable(true);
}

void PopupRate::Submit() {
    // Locked at once so that a second press cannot submit again while the popup closes.
    if (engine::Button* submit = btnSubmit.Get()) submit->SetInteractable(false);
    // Stores only that a rating was given, not the number of stars.
    GameData::SetRate(true);
    if (rate > 4) {
        if (InAppReviewController* review = _inAppReviewController.Get())
            review->StartReview();
        else
            engine::Log::Error("PopupRate on '", GetTransform().Path(), "' has no review controller");
    }
    Close();
}

void PopupRate::Close() {
    BaseBox::Close();
}

void PopupRate::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupRate)
        .Base<BaseBox>()
        .Field("_inAppReviewController", &PopupRate::_inAppReviewController)
        .Field("stars", &PopupRate::stars)
        .Field("btnSubmit", &PopupRate::btnSubmit)
        .Field("starDark", &PopupRate::starDark)
        .Field("starLight", &PopupRate::starLight)
        .Method("SetupRate", &PopupRate::SetupRate)
        .Method("ClickStar", &PopupRate::ClickStar)
        .Method("Submit", &PopupRate::Submit)
        .Method("Close", static_cast<void (PopupRate::*)()>(&PopupRate::Close));
    // Clearing the reference makes the next Setup find or create the popup afresh.
    engine::StaticState::AddReset("PopupRate", [] { instance.Reset(); });
}

} // namespace Quenworth::Scripts::GameUI::Popup
