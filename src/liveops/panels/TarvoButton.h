#pragma once
// The live-ops button: the engine's button with its own transition off, animated by a ButtonAnim.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace RerozEvavLiveOps::UI {

class ButtonAnim;

class TarvoButton : public engine::Button {
public:
    engine::Ref<ButtonAnim> buttonAnim;

    // Activates the button; unless instant, plays the show animation.
    void Show(bool instant = false);
    // Deactivates the button, after the hide trigger unless instant.
    void Hide(bool instant = false);
    void Setup();

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
};

} // namespace RerozEvavLiveOps::UI
