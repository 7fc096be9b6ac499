#pragma once
// A pizza that adds its value to the character's points in the special mode, once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Collider;
class Text;
} // namespace engine

class Pizza : public engine::Component {
public:
    int value = 200;
    // Shows "+value".
    engine::Ref<engine::Text> point;
    // Already taken.
    bool isActivated = false;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
