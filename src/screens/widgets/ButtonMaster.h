#pragma once
// The game's plain button: the engine's standard Button does all the work. The engine's Button
// cannot be derived from, so this component stands beside one and adds it when the object has none.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Registry;
} // namespace engine

class ButtonMaster : public engine::Component {
public:
    engine::Button* GetButton() const { return _button.Get(); }

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
};
