#pragma once
// The two win-streak panels of the live-ops panel manager: a large one with a title a caller may
// replace and a small one without. Each shows the milestone strip, rebuilt at every Show, and has a
// tooltip button whose sequence lays the content out in one frame and the whole popup in the next.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/panels/UIPanel.h"

#include <string>

namespace engine {
class ContentSizeFitter;
class Text;
class VerticalLayoutGroup;
} // namespace engine

namespace RerozEvavLiveOps::WinStreak::UI {
class WinStreakDisplayButtons;
}

namespace RerozEvavLiveOps::UI {

// What both popups hold and do; the large one adds the title.
class PopupWinStreakBase : public UIPanel {
public:
    engine::Ref<engine::ContentSizeFitter> contentCsf;
    engine::Ref<engine::ContentSizeFitter> popupCs;
    engine::Ref<engine::VerticalLayoutGroup> contentVlg;
    engine::Ref<engine::VerticalLayoutGroup> popupVlg;
    engine::Ref<WinStreak::UI::WinStreakDisplayButtons> winStreakDisplayButtons;

    void OnAppear() override;
    // Stops a running tooltip sequence and starts it again from its first step.
    void ToggleTooltip();

    static void Register(engine::Registry& r);

protected:
    virtual void Init();
    // The first step of the tooltip sequence; nothing for the small popup.
    virtual void ToggleTitle() {}

private:
    engine::Sequence TooltipSequence();
    void SetLayout(bool enabled, bool content, bool popup);

    engine::SequenceHandle _toggleTooltipSequence;
};

class PopupWinStreakLarge : public PopupWinStreakBase {
public:
    static PopupWinStreakLarge* Instance() { return s_instance.Get(); }
    // Null, with the reason logged, without a panel manager or a template for the panel.
    static PopupWinStreakLarge* Show(const std::string& titleOverride);

    engine::Ref<engine::Text> titleText;

    UiPanelType GetId() const override { return UiPanelType::PopupWinStreakLarge; }
    static void Register(engine::Registry& r);

protected:
    void Init() override;
    void ToggleTitle() override;

private:
    static engine::Ref<PopupWinStreakLarge> s_instance;
    std::string _titleOverride;
};

class PopupWinStreakSmall : public PopupWinStreakBase {
public:
    static PopupWinStreakSmall* Instance() { return s_instance.Get(); }
    static PopupWinStreakSmall* Show();

    UiPanelType GetId() const override { return UiPanelType::PopupWinStreakSmall; }
    static void Register(engine::Registry& r);

private:
    static engine::Ref<PopupWinStreakSmall> s_instance;
};

} // namespace RerozEvavLiveOps::UI
