#pragma once
// A label showing the saved total of one resource kind, kept up to date while enabled; totals
// above `resourceLimit` show in thousands ("12K"). A change also plays the label's animation and
// particle effect.

#include "core/data/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
class Registry;
class Text;
} // namespace engine

class UpdateResource : public engine::Component {
public:
    static constexpr const char* ClaimedState = "number_coin_Claimed";

    ResourceType dataType = ResourceType::None;
    int resourceLimit = 9999;
    // The text on the same object.
    engine::Ref<engine::Text> textData;
    engine::Ref<engine::Animator> animNumber;
    engine::Ref<engine::ParticleSystem> fx;

    void UpdateText();
    // The resource listener.
    void OnUpdateResource();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
