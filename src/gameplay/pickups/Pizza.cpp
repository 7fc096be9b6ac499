/*
 * Enabling writes the bonus on the label; a contact with the player raises its health, plays an
 * effect at the live player's body centre and deactivates the pizza. The isActivated flag is not
 * cleared on enabling, so a taken pizza gives nothing when shown again.
 */
#include "gameplay/pickups/Pizza.h"

#include "core/actors/EffectPools.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/PooledEffect.h"

#include <string>

using GameResources::Scripts::Common::Tag;

void Pizza::OnEnable() {
    if (engine::Text* text = point.Get()) text->SetText("+" + std::to_string(value));
}

void Pizza::OnTriggerEnter(engine::Collider& other) {
    if (isActivated || other.Owner().Tag() != Tag::Player) return;
    PlayerController* player = other.Owner().GetComponentInParent<PlayerController>();
    if (!player) {
        engine::Log::Warning("Pizza on '", GetTransform().Path(), "': '", other.GetTransform().Path(),
                             "' is tagged Player but has no PlayerController");
        return;
    }
    // Set only once a PlayerController is found, so a failed contact does not use up the pizza.
    isActivated = true;
    // The sum starts from current health, not the maximum: 150 with a value of 200 passes 350 for
    // both arguments.
    const int points = player->GetCurrentHealth() + value;
    player->SetMaxHealth(points, points);
    PlayerController* live = PlayerController::Instance.Get();
    if (engine::SceneObject* center = live ? live->bodyCenter.Get() : nullptr)
        PlayPooledEffect<FxPizzaProvider>(center->transform.Position(),
                                          "Pizza on '" + GetTransform().Path() + "'", "FxPizzaProvider");
    Owner().SetActive(false);
}

void Pizza::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Pizza)
        .Field("value", &Pizza::value)
        .Field("point", &Pizza::point)
        .Field("isActivated", &Pizza::isActivated);
}
