#pragma once
// A UI test world with the live-ops panel manager made from its real template
// (assets/LiveOps/TarvoGuiManager.json) and started, so panels open from the authored root settings.

#include "engine/ui/UiTestWorld.h"

#include "engine/core/SceneObject.h"
#include "liveops/panels/TarvoGuiManager.h"
#include "liveops/panels/UIPanel.h"

class LiveOpsTestWorld : public UiTestWorld {
protected:
    using TarvoGuiManager = RerozEvavLiveOps::UI::TarvoGuiManager;
    using UIPanel = RerozEvavLiveOps::UI::UIPanel;
    using UiPanelType = RerozEvavLiveOps::UI::UiPanelType;

    void SetUp() override {
        UiTestWorld::SetUp();
        manager = MakeManager();
        ASSERT_NE(manager, nullptr);
        if (plainPanels) {
            // Every id opens a plain panel (assets/LiveOps/Tests/PlainPanel.json), so the manager's own
            // rules show without any panel's behaviour on top.
            auto config = std::make_shared<RerozEvavLiveOps::Config::RerozEvavLiveOpsConfig>(
                *manager->rerozEvavLiveOpsConfig);
            for (auto& [id, tpl] : config->uiPanelTypeDict)
                tpl = LoadTemplate("LiveOps/Tests/PlainPanel");
            manager->rerozEvavLiveOpsConfig = config;
        }
        StepFrames(1);
    }

    // A manager from the real template, created but not started yet.
    TarvoGuiManager* MakeManager() {
        engine::SceneObject* object = world().Instantiate(*LoadTemplate("LiveOps/TarvoGuiManager"));
        return object ? object->GetComponent<TarvoGuiManager>() : nullptr;
    }

    // Opens the panel as a panel class's Show does: NewPanel, then OnAppear.
    UIPanel* Open(UiPanelType id) {
        UIPanel* panel = manager->NewPanel(id);
        if (panel) panel->OnAppear();
        return panel;
    }
    static bool Shown(const UIPanel* panel) { return panel && panel->Owner().ActiveSelf(); }

    TarvoGuiManager* manager = nullptr;
    // Set before SetUp to open plain panels for every id.
    bool plainPanels = false;
};
