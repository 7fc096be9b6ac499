/*
 * Drives a looping hand animation from two game events. The play event starts a sequence that
 * waits, shows the hand and then restarts a move and a fade on every pass. The shoot event
 * deactivates the object, and OnDisable then drops both listeners and ends the tweens. Listeners
 * are added and removed in pairs with enabling and disabling.
 */
#include "core/utils/HandTutorial.h"

#include "core/events/EventDispatcherExtension.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

void HandTutorial::OnEnable() {
    // Hidden until the delay has passed; ShowHint turns it on again.
    if (auto* hand = handSprite.Get()) hand->SetEnabled(false);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerShoot, &HandTutorial::OnPlayerShoot);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &HandTutorial::OnGameStart);
}

void HandTutorial::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerShoot, &HandTutorial::OnPlayerShoot);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &HandTutorial::OnGameStart);
    // The running sequence stops with the object; its tweens would go on moving a hidden hand.
    if (auto* hand = handSprite.Get()) engine::TweenSystem::Of(GetWorld()).KillAll(&hand->Owner());
}

void HandTutorial::OnGameStart(const std::any&) {
    // A repeated play event restarts the delay instead of leaving two sequences moving the same
    // hand.
    StopSequence(_hint);
    _hint = StartSequence(ShowHint());
}

void HandTutorial::OnPlayerShoot(const std::any&) {
    Owner().SetActive(false);
}

engine::Sequence HandTutorial::ShowHint() {
    co_await GameHelper::WaitForSeconds(delay);
    // The sprite can be destroyed while the sequence is suspended, so the loop tests this
    // reference again after each wait.
    engine::Ref<engine::SpriteRenderer> hand = handSprite;
    if (!hand) {
        engine::Log::Error("HandTutorial on '", GetTransform().Path(), "' has no hand sprite");
        co_return;
    }
    hand->SetEnabled(true);
    engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
    while (Owner().ActiveInHierarchy() && hand) {
        // The previous pass left the hand fully transparent and at posEnd, so colour and position
        // are both put back first.
        hand->color = engine::Color::White();
        engine::Transform& handTransform = hand->GetTransform();
        handTransform.SetPosition(posStart);
        tweens.Move(handTransform, posEnd, 1.0f).SetEase(engine::Ease::Linear);
        // The ease follows the fourth power of time: halfway through the second only 1/16 of the
        // fade is done and alpha is still about 0.94, so the hand stays clear for most of its
        // slide and vanishes near the end.
        tweens
            .To<engine::Color>(
                &hand->Owner(), [hand] { return hand ? hand->color : engine::Color(); },
                [hand](engine::Color c) {
                    if (hand) hand->color = c;
                },
                engine::Color(0, 0, 0, 0), 1.0f)
            .SetEase(engine::Ease::InQuart);
        // Longer than the 1 s tweens, so both are over before the next pass starts its own; the
        // remaining 0.2 s is a pause between swipes.
        co_await GameHelper::WaitForSeconds(1.2f);
    }
}

void HandTutorial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, HandTutorial)
        .Field("delay", &HandTutorial::delay)
        .Field("posStart", &HandTutorial::posStart)
        .Field("posEnd", &HandTutorial::posEnd)
        .Field("handSprite", &HandTutorial::handSprite);
}
