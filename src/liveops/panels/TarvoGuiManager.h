#pragma once
// The live-ops panel manager: a scene component that survives scene loads and keeps the first
// instance. It opens each panel from the template registered under its id (one instance per id),
// puts it on the layer canvas of the kind its id's name gives, and keeps the screen stack, the
// shown popups and notifications and the queue of deferred popups. It also holds the live-ops
// root settings asset, from which the feature managers take their settings when they start.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/panels/RerozEvavLiveOpsConfig.h"
#include "liveops/panels/UiPanelType.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class Registry;
class Text;
class Transform;
} // namespace engine

namespace RerozEvavLiveOps::UI {

class UIPanel;

class TarvoGuiManager : public engine::Component {
public:
    using PanelStack = std::vector<engine::Ref<UIPanel>>; // the back is the top

    static TarvoGuiManager* Instance() { return s_instance.Get(); }
    // The published manager's root settings asset; null, with a warning naming `who`, when there is
    // no manager or it has no asset.
    static std::shared_ptr<const Config::RerozEvavLiveOpsConfig> LiveOpsConfig(const char* who);

    std::shared_ptr<const Config::RerozEvavLiveOpsConfig> rerozEvavLiveOpsConfig;
    engine::Ref<engine::Canvas> layerLoading;
    engine::Ref<engine::Canvas> layerNotify;
    engine::Ref<engine::Canvas> layerPopup;
    engine::Ref<engine::Canvas> layerScreen;
    engine::Ref<engine::SceneObject> mainCamera;
    engine::Ref<engine::Canvas> root;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rootRect;

    // The panel of the id, opened; null when the id has no layer or no template.
    UIPanel* NewPanel(UiPanelType id);
    // The published manager's panel of the id as a T, for a panel class's static Show; null, with a
    // warning or an error naming `who`, when there is no manager or the template holds no T.
    template <typename T> static T* OpenPanelOf(UiPanelType id, const char* who) {
        TarvoGuiManager* manager = Instance();
        if (!manager) {
            engine::Log::Warning("[", who, "] No TarvoGuiManager: the popup cannot open");
            return nullptr;
        }
        UIPanel* panel = manager->NewPanel(id);
        T* typed = dynamic_cast<T*>(panel);
        if (panel && !typed)
            engine::Log::Error("[", who, "] The template of ", UiPanelTypeName(id), " has no ", who);
        return typed;
    }
    UIPanel* GetCurrentScreen() const;
    void GoBackLastScreen();
    // Removes the panel from the shown popups and notifications (the screen stack stays).
    void Dismiss(UIPanel* panel);
    UIPanel* GetTopPopup() const;
    void DismissTopPopup();
    UIPanel* GetPanel(UiPanelType id) const;
    void DismissPanelById(UiPanelType id);
    void AddPopupQueue(std::function<void()> action);
    // Runs the next deferred popup when no popup is shown; entries that are not set are dropped.
    void CheckPopupQueue();
    std::shared_ptr<const engine::Template> GetTemplate(UiPanelType id) const;
    engine::Canvas* GetRootByType(PanelType kind) const;
    static void DestroyChildren(engine::Transform& transform);
    static PanelStack MakeElementToTopStack(UIPanel* panel, const PanelStack& stack);
    void ShowGui();
    void HideGui();
    void Init();
    void ReloadCamera(float unused);
    // Hides every opened panel, destroys what is under the screen, popup and notification layers and
    // forgets the opened panels, the shown lists and the screen stack.
    void ClearGui();

    // Counts a label from oldValue to newValue over 0.3 s of physics steps.
    static engine::Sequence TextAnim(engine::Ref<engine::Text> label, int64_t oldValue, int64_t newValue);
    // Fills a bar from oldValue to newValue over 1 s of physics steps.
    static engine::Sequence ProgressAnim(engine::Ref<engine::Image> bar, float oldValue, float newValue);

    const PanelStack& ShowingPopups() const { return _showingPopups; }
    const PanelStack& ShowingNotifications() const { return _showingNotifications; }
    const PanelStack& ScreenStack() const { return _screenStack; }
    size_t QueuedPopups() const { return _queuePopup.size(); }
    size_t InitiedPanels() const { return _initiedPanels.size(); }

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static void Prune(PanelStack& list);

    static std::mutex _lock;
    static engine::Ref<TarvoGuiManager> s_instance;

    RerozevavFoundation::LiveOps::Config::UiPanelTypeDictionary _uiPanelTypeDict;
    std::map<UiPanelType, engine::Ref<UIPanel>> _initiedPanels;
    std::deque<std::function<void()>> _queuePopup;
    PanelStack _showingNotifications;
    PanelStack _showingPopups;
    PanelStack _screenStack;
};

} // namespace RerozEvavLiveOps::UI
