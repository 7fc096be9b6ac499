/*
 * Drives a button whose look and click action follow from one state, the stored type. UpdateUI
 * picks that state from the used flag and the saved stock, SetLook writes it together with the
 * matching widgets, and OnClick branches on it. Spending a booster starts the Cooldown sequence,
 * which drains the fill and returns to UpdateUI at its end. A rewarded ad comes back through
 * OnRewardClose, which raises the stock and refreshes the look.
 */
#include "screens/ingame/BoosterSpeed.h"

#include "core/ads/ShowRewardedController.h"
#include "core/data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameController.h"

#include <string>

void BoosterSpeed::OnEnable() {
    used = false;
    UpdateUI();
}

void BoosterSpeed::UpdateUI() {
    // A running boost outranks the stock: after the last booster is spent the stock is 0, yet the
    // ad is offered only once the boost has ended.
    if (used)
        SetUICooldown();
    else if (GameData::TotalBoosterSpeed() <= 0)
        SetUIAd();
    else
        SetUIAmount();
}

void BoosterSpeed::SetLook(BoosterType look, bool showAdIcon, bool showMask, const std::string& number) {
    // Storing the type together with the look keeps the next click in step with what the player
    // sees.
    type = look;
    if (engine::SceneObject* icon = iconAd.Get()) icon->SetActive(showAdIcon);
    if (engine::Text* text = numberText.Get()) text->SetText(number);
    if (engine::Image* image = fill.Get()) {
        image->SetFillAmount(1.0f);
        image->color =
            look == BoosterType::Cooldown ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color::White();
    }
    if (engine::SceneObject* cover = mask.Get()) cover->SetActive(showMask);
}

void BoosterSpeed::SetUIAmount() {
    SetLook(BoosterType::Amount, false, false, std::to_string(GameData::TotalBoosterSpeed()));
}

void BoosterSpeed::SetUIAd() {
    SetLook(BoosterType::Ad, true, false, "+2");
}

void BoosterSpeed::SetUICooldown() {
    SetLook(BoosterType::Cooldown, false, true, std::to_string(GameData::TotalBoosterSpeed()));
}

void BoosterSpeed::OnClick() {
    switch (type) {
    case BoosterType::Amount: {
        GameController* game = GameController::Instance.Get();
        if (!game) {
            engine::Log::Error("BoosterSpeed on '", GetTransform().Path(),
                               "': no GameController; no booster is spent");
            return;
        }
        // Spent only after the controller check, so a missing controller costs nothing. With a
        // stock of 3, 2 is saved and shown during the cooldown.
        GameData::SetTotalBoosterSpeed(GameData::TotalBoosterSpeed() - 1);
        game->BoosterSpeed();
        // Set before the sequence starts, so an UpdateUI call during the boost keeps the cooldown
        // look.
        used = true;
        SetUICooldown();
        StartSequence(Cooldown());
        break;
    }
    case BoosterType::Ad:
        if (ShowRewardedController* ad = rewarded.Get())
            ad->Show();
        else
            engine::Log::Error("BoosterSpeed on '", GetTransform().Path(), "': no rewarded placement");
        break;
    case BoosterType::Cooldown:
        break;
    }
}

engine::Sequence BoosterSpeed::Cooldown() {
    float elapsed = 0.0f;
    while (elapsed < GameController::BoosterSeconds) {
        // Drawn before the frame time is added, so the drain starts at a full 1.0; a quarter of
        // the way through it is 0.75.
        if (engine::Image* image = fill.Get())
            image->SetFillAmount(1.0f - elapsed / GameController::BoosterSeconds);
        elapsed += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    used = false;
    UpdateUI();
}

void BoosterSpeed::OnRewardClose(bool success) {
    // An ad closed without success leaves stock and look alone. With success, a stock of 0 becomes
    // 2 and UpdateUI turns the ad offer into a spendable amount.
    if (!success) return;
    GameData::SetTotalBoosterSpeed(GameData::TotalBoosterSpeed() + BoostersPerAd);
    UpdateUI();
}

void BoosterSpeed::Register(engine::Registry& r) {
    ENGINE_ENUM(r, BoosterType, Ad, Amount, Cooldown);
    ENGINE_COMPONENT(r, BoosterSpeed)
        .Field("fill", &BoosterSpeed::fill)
        .Field("btn", &BoosterSpeed::btn)
        .Field("type", &BoosterSpeed::type)
        .Field("iconAd", &BoosterSpeed::iconAd)
        .Field("numberText", &BoosterSpeed::numberText)
        .Field("rewarded", &BoosterSpeed::rewarded)
        .Field("mask", &BoosterSpeed::mask)
        .Method("OnClick", &BoosterSpeed::OnClick)
        .Method("OnRewardClose", &BoosterSpeed::OnRewardClose)
        .Method("UpdateUI", &BoosterSpeed::UpdateUI)
        .Method("OnClickBooster", &BoosterSpeed::OnClickBooster);
}
