/*
 * Declares two popups for the panel manager: one that reveals a list of rewards cell by cell, and
 * a bare waiting popup. Both derive from UIPanel, keep their own static instance reference and are
 * opened through a static Show. The claim popup overrides OnAppear, Close and OnDisappear, so
 * calls that the manager makes through a UIPanel pointer reach its own versions.
 */
#pragma once
// Shows the rewards just granted, one cell a frame, and closes itself 1.5 s after the last one.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/items/TRXItemConfig.h"
#include "liveops/panels/UIPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace RerozEvavLiveOps::DailyReward::UI {
class ClaimItem;
}

namespace RerozEvavLiveOps::UI {

class PopupClaimItem : public UIPanel {
public:
    static PopupClaimItem* Instance() { return s_instance.Get(); }
    // Null, with the reason logged, when there is no panel manager or no claim popup template.
    static PopupClaimItem* Show(const std::vector<Models::TRXItemConfig>& rewards,
                                const std::string& customMessage, std::function<void()> onClosePanel,
                                const std::string& title);

    float itemAnimationDelay = 0.3f;
    float itemScaleAnimationDuration = 0.5f;
    float collectButtonDelay = 1.0f;
    bool useFadeAnimation = false;
    bool hideAmountForSingleItems = true;
    bool showBackupItemMessage = true;
    std::string backupItemPrefix = "Alternative: ";
    std::vector<engine::Ref<DailyReward::UI::ClaimItem>> claimItems;
    engine::Ref<engine::Text> titleText;

    void SetupRewards(const std::vector<Models::TRXItemConfig>& rewards, const std::string& customMessage,
                      std::function<void()> onComplete);
    // The base returns None, so this override is what lets the manager tell the panel from another
    // one and lets Hide log its name.
    UiPanelType GetId() const override { return UiPanelType::PopupClaimItem; }
    void OnAppear() override;
    void Close() override;
    void OnDisappear() override;

    // A reference into the panel, not a copy: take a copy to keep the list beyond the panel's life
    // or its next change.
    const std::vector<Models::TRXItemConfig>& CurrentRewards() const { return _currentRewards; }

    static void Register(engine::Registry& r);

private:
    void Init();
    // Takes the list by value because a coroutine outlives the call that starts it, and a
    // reference to the caller's vector could dangle.
    engine::Sequence ShowItems(std::vector<Models::TRXItemConfig> rewards);
    void StopReveal();

    static engine::Ref<PopupClaimItem> s_instance;
    std::vector<Models::TRXItemConfig> _currentRewards;
    engine::SequenceHandle _showItemSequence;
    bool _revealing = false;
    std::string _titleTextValue;
};

// A bare waiting panel whose content is authored.
class PopupWaitToValidate : public UIPanel {
public:
    static PopupWaitToValidate* Instance() { return s_instance.Get(); }
    static PopupWaitToValidate* Show();
    UiPanelType GetId() const override { return UiPanelType::PopupWaitToValidate; }

    static void Register(engine::Registry& r);

private:
    static engine::Ref<PopupWaitToValidate> s_instance;
};

} // namespace RerozEvavLiveOps::UI
