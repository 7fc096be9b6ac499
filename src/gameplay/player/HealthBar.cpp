/*
 * Shows health as two filled images that a damage or heal event sets apart and a sequence brings
 * together again. Init subscribes to the health component and copies its values. Each event puts
 * one fill at its final value and leaves the other at the old one, then starts a sequence that
 * fades the bar in, slides the lagging fill until both meet, and fades out. The sequences read no
 * health values, just the fills, so the handlers must set these first.
 */
#include "gameplay/player/HealthBar.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/level/GamePlayData.h"

#include <algorithm>

namespace {
// Frames the bar rests before the lost part starts to shrink, and again before it fades out.
constexpr int HoldFrames = 3;

float FillOf(const engine::Ref<engine::Image>& image) {
    return image ? image->FillAmount() : 0.0f;
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}
} // namespace

void HealthBar::Init() {
    HealthController* health = healthController.Get();
    if (!health) {
        engine::Log::Error("HealthBar on '", GetTransform().Path(),
                           "': no HealthController; the bar stays still");
        return;
    }
    // Taken once, however often the level calls this.
    health->OnTakeDamage.Remove(this, &HealthBar::OnReduceHealth);
    // Removing before adding keeps a single subscription after repeated calls.
    health->OnHeal.Remove(this, &HealthBar::OnAddHealth);
    health->OnTakeDamage.Add(this, &HealthBar::OnReduceHealth);
    health->OnHeal.Add(this, &HealthBar::OnAddHealth);
    maxHealth = static_cast<float>(health->MaxHealth());
    currentHealth = lastHealth = static_cast<float>(health->CurrentHealth());
}

void HealthBar::SetHealthData(float newMaxHealth, float newCurrentHealth) {
    maxHealth = newMaxHealth;
    currentHealth = lastHealth = newCurrentHealth;
}

void HealthBar::OnReduceHealth(engine::Vec3, engine::Vec3, int health, const std::string&) {
    // In the special mode the event is dropped before any value or image changes.
    if (GamePlayData::isSpecialMode) return;
    const float old = currentHealth;
    lastHealth = old;
    currentHealth = static_cast<float>(health);
    // With a maximum of 100 and a hit from 80 to 50, the trailing fill is put at 0.8 and the front
    // at 0.5; at speed 1 the gap closes in 0.3 seconds.
    SetFill(oldHealth, old / maxHealth);
    SetFill(newHealth, currentHealth / maxHealth);
    // The tint starts at alpha 0; FadeIn then gives all three images one common alpha.
    if (engine::Image* trailing = oldHealth.Get()) trailing->color = engine::Color::Red().WithAlpha(0.0f);
    StartSequence(ReduceHealth());
}

void HealthBar::OnAddHealth(int health) {
    if (GamePlayData::isSpecialMode) return;
    const float old = currentHealth;
    lastHealth = old;
    currentHealth = static_cast<float>(health);
    // Roles are swapped for healing: the trailing image jumps to the new value and the front one
    // climbs to it.
    SetFill(newHealth, old / maxHealth);
    SetFill(oldHealth, currentHealth / maxHealth);
    if (engine::Image* trailing = oldHealth.Get()) trailing->color = engine::Color::White().WithAlpha(0.0f);
    StartSequence(IncreaseHealth());
}

engine::Sequence HealthBar::ReduceHealth() {
    co_await FadeIn();
    co_await engine::Wait::Frames(HoldFrames);
    while (FillOf(oldHealth) > FillOf(newHealth)) {
        SetFill(oldHealth, FillOf(oldHealth) - engine::Time::DeltaTime() * speed);
        co_await engine::Wait::NextFrame();
    }
    // The last step can overshoot, so the fill is set exactly.
    SetFill(oldHealth, FillOf(newHealth));
    co_await engine::Wait::Frames(HoldFrames);
    co_await FadeOut();
}

engine::Sequence HealthBar::IncreaseHealth() {
    co_await FadeIn();
    while (FillOf(newHealth) < FillOf(oldHealth)) {
        SetFill(newHealth, FillOf(newHealth) + engine::Time::DeltaTime() * speed);
        co_await engine::Wait::NextFrame();
    }
    SetFill(newHealth, FillOf(oldHealth));
    co_await FadeOut();
}

engine::Sequence HealthBar::FadeIn() {
    // Starting from the frame's present alpha lets a bar that is already visible carry on without
    // blinking.
    float alpha = frame ? frame->color.a : 0.0f;
    while (alpha < 1.0f) {
        alpha += engine::Time::DeltaTime() * fadeSpeed;
        SetAlpha(std::min(alpha, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    SetAlpha(1.0f);
}

engine::Sequence HealthBar::FadeOut() {
    float alpha = frame ? frame->color.a : 1.0f;
    while (alpha > 0.0f) {
        alpha -= engine::Time::DeltaTime() * fadeSpeed;
        SetAlpha(std::max(alpha, 0.0f));
        co_await engine::Wait::NextFrame();
    }
    SetAlpha(0.0f);
}

void HealthBar::SetAlpha(float alpha) {
    for (const engine::Ref<engine::Image>* image : {&oldHealth, &newHealth, &frame})
        if (engine::Image* i = image->Get()) i->SetAlpha(alpha);
}

void HealthBar::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, HealthBar)
        .Field("healthController", &HealthBar::healthController)
        .Field("oldHealth", &HealthBar::oldHealth)
        .Field("newHealth", &HealthBar::newHealth)
        .Field("frame", &HealthBar::frame)
        .Field("maxHealth", &HealthBar::maxHealth)
        .Field("currentHealth", &HealthBar::currentHealth)
        .Field("lastHealth", &HealthBar::lastHealth)
        .Field("speed", &HealthBar::speed)
        .Field("fadeSpeed", &HealthBar::fadeSpeed)
        .Method("Init", &HealthBar::Init);
}
