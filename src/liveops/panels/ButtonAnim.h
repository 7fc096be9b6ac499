#pragma once
// Drives a live-ops button's animator: "Pressed" on touch while the button takes input, "Show" and
// "Hide" on request. Sits beside a TarvoButton.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>

namespace engine {
class Animator;
class CanvasGroup;
class Registry;
} // namespace engine

namespace RerozEvavLiveOps::UI {

class TarvoButton;

class ButtonAnim : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    static inline const char* Pressed = "Pressed";
    static inline const char* Hide = "Hide";
    static inline const char* Show = "Show";

    // The own animator when not authored.
    engine::Ref<engine::Animator> buttonAnimator;

    void ShowAnim(std::function<void()> onComplete = nullptr);
    void HideAnim(std::function<void()> onComplete = nullptr);
    // Links itself to its button, whose own transition is switched off.
    void Reset();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<TarvoButton> _trxBtn;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

} // namespace RerozEvavLiveOps::UI
