#pragma once
// The base of every live-ops panel. The panel manager opens it (NewPanel) and each panel class's
// static Show calls OnAppear; Close tears the panel down (closing animation or an immediate hide),
// dismisses it from the manager, then runs the one-shot close callback and lets the popup queue on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "liveops/panels/UiPanelType.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Registry;
} // namespace engine

namespace RerozEvavLiveOps::UI {

class PanelAnim;
class TarvoGuiManager;

class UIPanel : public engine::Component {
public:
    // The manager published when the panel was created.
    engine::Ref<TarvoGuiManager> TarvoGui;
    // Cleared by OnDisappear, so panels that test it set themselves up at every appearance.
    bool isInited = false;
    engine::Ref<engine::Canvas> root;
    std::vector<engine::Ref<engine::Button>> listBtn;
    // Optional open/close animator.
    engine::Ref<PanelAnim> panelAnimator;
    // The panel's own rectangle when not authored.
    engine::Ref<engine::RectTransform> rootRectTransform;
    // One-shot: run by Close after the panel is torn down, then dropped.
    std::function<void()> OnClosePanel;
    engine::Ref<engine::RectTransform> bottomGroup;

    virtual UiPanelType GetId() const { return UiPanelType::None; }
    virtual void InitializeDisplay() {}
    virtual void OnAppear();
    virtual void OnDisappear();
    virtual void Close();
    virtual void Hide();
    virtual void RegisterEvent();
    virtual void UnregisterEvent();

    void DisableAllBtnInPanel();
    void EnableAllBtnInPanel();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Banner height changes: nothing to follow in this build.
    void OnBannerHeightChanged() {}
    void SetButtonsInteractable(bool value);
};

} // namespace RerozEvavLiveOps::UI
