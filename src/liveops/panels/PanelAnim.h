#pragma once
// Opens and closes a live-ops panel through its animator ("Open" and "Close" states). After the
// close it waits until the close state has played out once, or a real-time limit has passed, and
// then hides the panel. Opening again stops a close still waiting, so a reopened panel stays shown.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {
class Animator;
class CanvasGroup;
class Registry;
} // namespace engine

namespace RerozEvavLiveOps::UI {

class UIPanel;

class PanelAnim : public engine::Component {
public:
    // The own animator when not authored.
    engine::Ref<engine::Animator> panelAnimator;
    std::string animInState = "Open";
    std::string animOutState = "Close";
    float crossfadeTime = 0.1f; // seconds
    int AnimatorInStateHash = 0;
    int AnimatorOutStateHash = 0;
    float animationTimeout = 1.0f; // real seconds
    engine::UiEvent<> animInCompletedEvent;
    engine::UiEvent<> animOutCompletedEvent;
    engine::Ref<engine::CanvasGroup> rootGraphic;

    void StartAnimIn();
    void StartAnimOut();
    void Setup(UIPanel* target);
    UIPanel* Target() const { return _target.Get(); }
    // A close wait is running.
    bool IsClosing() const { return _closing; }

    virtual void OnAnimInComplete();
    virtual void OnAnimOutComplete();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Sequence CloseWait();
    void StopCloseWait();

    engine::Ref<UIPanel> _target;
    engine::SequenceHandle currentAnimRoutine;
    bool _closing = false;
};

} // namespace RerozEvavLiveOps::UI
