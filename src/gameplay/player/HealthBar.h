#pragma once
// The health bar above the character in normal levels: fades in when health changes, shows the
// lost or gained part with a trailing fill, and fades away. Inert in the special mode.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class Registry;
class Image;
} // namespace engine
class HealthController;

class HealthBar : public engine::Component {
public:
    engine::Ref<HealthController> healthController;
    // Filled images (fill 0 to 1): the trailing part and the current health.
    engine::Ref<engine::Image> oldHealth;
    engine::Ref<engine::Image> newHealth;
    engine::Ref<engine::Image> frame;
    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    float lastHealth = 100.0f;
    // Fill change per second.
    float speed = 1.0f;
    // Alpha change per second.
    float fadeSpeed = 2.0f;

    // Attaches to the health component and takes its values (after each respawn).
    void Init();
    void SetHealthData(float maxHealth, float currentHealth);
    // Health component callbacks.
    void OnReduceHealth(engine::Vec3 hitPoint, engine::Vec3 force, int health, const std::string& cause);
    void OnAddHealth(int health);

    static void Register(engine::Registry& r);

private:
    engine::Sequence ReduceHealth();
    engine::Sequence IncreaseHealth();
    engine::Sequence FadeIn();
    engine::Sequence FadeOut();
    void SetAlpha(float alpha);
};
