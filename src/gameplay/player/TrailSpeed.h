#pragma once
// The speed trail shown while the speed booster runs.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>

namespace engine {
class Registry;
class TrailRenderer;
} // namespace engine

class TrailSpeed : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trail;

    // Bus handler for UseBoosterSpeed (bool).
    void OnUseBoosterSpeed(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
