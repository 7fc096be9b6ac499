/*
 * Opens, reuses, stacks and closes the live-ops panels. NewPanel takes the layer kind from the
 * id's name, finds the live panel of that id or instantiates its template, files it in the list
 * for its kind and moves it last in its layer. UIPanel::Close calls back into Dismiss and
 * CheckPopupQueue, so the popup list decides when the next deferred popup may run. OnStart must
 * have copied the template table before a panel can be created. Panels are held by Ref, which
 * reads empty once its object is gone, so lookups skip or prune such entries.
 */
#include "liveops/panels/TarvoGuiManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/panels/GameHelper.h"
#include "liveops/panels/UIPanel.h"

#include <algorithm>
#include <cmath>

namespace RerozEvavLiveOps::UI {

std::mutex TarvoGuiManager::_lock;
engine::Ref<TarvoGuiManager> TarvoGuiManager::s_instance;

std::shared_ptr<const Config::RerozEvavLiveOpsConfig> TarvoGuiManager::LiveOpsConfig(const char* who) {
    TarvoGuiManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("[", who, "] No TarvoGuiManager: the live-ops settings are not available");
        return nullptr;
    }
    if (!manager->rerozEvavLiveOpsConfig)
        engine::Log::Warning("[", who, "] TarvoGuiManager has no RerozEvavLiveOpsConfig");
    return manager->rerozEvavLiveOpsConfig;
}

// The lock covers the test and the assignment together, so two components cannot both find the
// reference empty. A later component destroys its whole owner object, not just itself.
void TarvoGuiManager::OnCreate() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!s_instance) {
        s_instance = this;
        GetWorld().KeepAcrossScenes(&Owner());
        engine::Log::Info("[TarvoGuiManager] Instance created on ", Owner().Name());
        return;
    }
    engine::Log::Warning("[TarvoGuiManager] Duplicate instance detected on ", Owner().Name(),
                         ". Destroying duplicate.");
    GetWorld().Destroy(&Owner());
}

// Clears old panels before loading the table. The asset comes from this component, but the table
// goes to the published manager. Without an asset the table is emptied, so GetTemplate fails for
// any id.
void TarvoGuiManager::OnStart() {
    TarvoGuiManager* manager = Instance();
    if (!manager) return;
    manager->ClearGui();
    if (rerozEvavLiveOpsConfig) {
        manager->_uiPanelTypeDict = rerozEvavLiveOpsConfig->uiPanelTypeDict;
    } else {
        engine::Log::Warning("[TarvoGuiManager] No RerozEvavLiveOpsConfig on ", Owner().Name(),
                             ": no panel can open");
        manager->_uiPanelTypeDict.clear();
    }
}

void TarvoGuiManager::OnDestroy() {
    std::lock_guard<std::mutex> guard(_lock);
    // A duplicate being destroyed must not clear the reference to the instance still in use.
    if (s_instance.Get() == this) {
        s_instance = {};
        engine::Log::Info("[TarvoGuiManager] Instance destroyed and reference cleared");
    }
}

void TarvoGuiManager::Prune(PanelStack& list) {
    std::erase_if(list, [](const engine::Ref<UIPanel>& p) { return !p; });
}

// Returns an active panel but does not call OnAppear; that is left to the caller. Each failure
// returns before the stacks and lists are changed. A panel that is still alive skips the layer and
// template checks and is reused, so its fields keep their values from the last showing.
UIPanel* TarvoGuiManager::NewPanel(UiPanelType id) {
    const PanelType kind = GameHelper::GetPanelType(UiPanelTypeName(id));
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        if (kind == PanelType::None) {
            engine::Log::Warning("[TarvoGuiManager] ", UiPanelTypeName(id), " has no layer; not opened");
            return nullptr;
        }
        engine::Canvas* layer = GetRootByType(kind);
        if (!layer) {
            engine::Log::Error("[TarvoGuiManager] No ", PanelTypeName(kind), " layer canvas for ",
                               UiPanelTypeName(id), "; not opened");
            return nullptr;
        }
        auto tpl = GetTemplate(id);
        if (!tpl) return nullptr;
        engine::SceneObject* object = GetWorld().Instantiate(*tpl, &layer->GetTransform());
        panel = object ? object->GetComponent<UIPanel>() : nullptr;
        if (!panel) {
            engine::Log::Error("[TarvoGuiManager] The template of ", UiPanelTypeName(id),
                               " has no UIPanel on its root; not opened");
            // Otherwise the object would stay on the layer with no entry in the manager to find it
            // by.
            if (object) GetWorld().Destroy(object);
            return nullptr;
        }
        _initiedPanels[id] = panel;
    }

    if (kind == PanelType::Notification) {
        Prune(_showingNotifications);
        auto it = std::find(_showingNotifications.begin(), _showingNotifications.end(),
                            engine::Ref<UIPanel>(panel));
        // Moves a notification already listed to the front and keeps the order of the rest: with
        // [A, B, C], reopening C gives [C, A, B].
        if (it != _showingNotifications.end())
            std::rotate(_showingNotifications.begin(), it, it + 1);
        else
            _showingNotifications.emplace_back(panel);
    } else if (kind == PanelType::Popup) {
        // Erasing first keeps one entry per popup and makes a reopened one the top, since the top
        // is read from the back.
        std::erase(_showingPopups, engine::Ref<UIPanel>(panel));
        _showingPopups.emplace_back(panel);
    } else {
        // Screen and Loading panels both come here and share one stack. The current one is closed
        // only if it is active and has another id, so reopening the same screen does not close it.
        // Close leaves the stack alone: with [A, B], opening A closes B and gives [B, A].
        UIPanel* current = GetCurrentScreen();
        if (current && current->GetId() != panel->GetId() && current->Owner().ActiveInHierarchy())
            current->Close();
        Prune(_screenStack);
        if (std::find(_screenStack.begin(), _screenStack.end(), engine::Ref<UIPanel>(panel)) !=
            _screenStack.end())
            _screenStack = MakeElementToTopStack(panel, _screenStack);
        else
            _screenStack.emplace_back(panel);
    }
    // A reused panel may sit below siblings opened later, and Hide may have deactivated it, so
    // both calls are needed on every opening.
    panel->GetTransform().SetAsLastSibling();
    panel->Owner().SetActive(true);
    return panel;
}

// Walks from the top down and skips destroyed panels, because a const method cannot prune them.
UIPanel* TarvoGuiManager::GetCurrentScreen() const {
    for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it)
        if (UIPanel* p = it->Get()) return p;
    return nullptr;
}

// Pruning first guarantees that the back entry is alive. The entry is popped before Close because
// Close does not touch this stack and its callback may open another screen, which would then be
// the one popped.
void TarvoGuiManager::GoBackLastScreen() {
    Prune(_screenStack);
    if (_screenStack.empty()) return;
    UIPanel* top = _screenStack.back().Get();
    _screenStack.pop_back();
    top->Close();
}

// Erasing a panel that is in neither list does nothing, so repeated calls for one panel are fine.
void TarvoGuiManager::Dismiss(UIPanel* panel) {
    std::erase(_showingPopups, engine::Ref<UIPanel>(panel));
    std::erase(_showingNotifications, engine::Ref<UIPanel>(panel));
}

UIPanel* TarvoGuiManager::GetTopPopup() const {
    for (auto it = _showingPopups.rbegin(); it != _showingPopups.rend(); ++it)
        if (UIPanel* p = it->Get()) return p;
    return nullptr;
}

void TarvoGuiManager::DismissTopPopup() {
    if (UIPanel* top = GetTopPopup()) {
        top->Close();
        Dismiss(top);
    }
}

UIPanel* TarvoGuiManager::GetPanel(UiPanelType id) const {
    auto it = _initiedPanels.find(id);
    return it == _initiedPanels.end() ? nullptr : it->second.Get();
}

void TarvoGuiManager::DismissPanelById(UiPanelType id) {
    if (UIPanel* panel = GetPanel(id)) {
        panel->Close();
        Dismiss(panel);
    }
}

// With no popup showing, the oldest set entry runs before this returns; otherwise the action waits
// for a later check, such as the one at the end of UIPanel::Close.
void TarvoGuiManager::AddPopupQueue(std::function<void()> action) {
    _queuePopup.push_back(std::move(action));
    CheckPopupQueue();
}

// Runs at most one entry per call, oldest first. Only popups hold the queue back; open screens and
// notifications do not.
void TarvoGuiManager::CheckPopupQueue() {
    Prune(_showingPopups);
    if (!_showingPopups.empty()) return;
    while (!_queuePopup.empty() && !_queuePopup.front()) {
        engine::Log::Warning("[TarvoGuiManager] Dropped an empty entry of the popup queue");
        _queuePopup.pop_front();
    }
    if (_queuePopup.empty()) return;
    // Taken out before it runs, because the action may open a popup or queue another one, which
    // comes back here and must not find this entry still at the front.
    std::function<void()> action = std::move(_queuePopup.front());
    _queuePopup.pop_front();
    action();
}

std::shared_ptr<const engine::Template> TarvoGuiManager::GetTemplate(UiPanelType id) const {
    auto it = _uiPanelTypeDict.find(id);
    if (it == _uiPanelTypeDict.end() || !it->second) {
        engine::Log::Error("UIPanel with type ", UiPanelTypeName(id), " not found in dictionary.");
        return nullptr;
    }
    return it->second;
}

engine::Canvas* TarvoGuiManager::GetRootByType(PanelType kind) const {
    switch (kind) {
    case PanelType::Screen:
        return layerScreen.Get();
    case PanelType::Popup:
        return layerPopup.Get();
    case PanelType::Notification:
        return layerNotify.Get();
    case PanelType::Loading:
        return layerLoading.Get();
    case PanelType::None:
        break;
    }
    return nullptr;
}

// Counts down so that the remaining indices stay valid even if a destroyed child leaves the list
// at once.
void TarvoGuiManager::DestroyChildren(engine::Transform& transform) {
    for (int i = transform.ChildCount() - 1; i >= 0; --i)
        engine::World::Current().Destroy(&transform.Child(i)->Owner());
}

// Builds a new stack and leaves the argument as it is: [A, B, C] with A gives [B, C, A]. A panel
// that was not in the stack is simply added on top.
TarvoGuiManager::PanelStack TarvoGuiManager::MakeElementToTopStack(UIPanel* panel, const PanelStack& stack) {
    PanelStack result;
    for (const auto& p : stack)
        if (p.Get() != panel) result.push_back(p);
    result.emplace_back(panel);
    return result;
}

void TarvoGuiManager::ShowGui() {
    if (engine::Canvas* c = layerPopup.Get()) c->SetEnabled(true);
    if (engine::Canvas* c = layerScreen.Get()) c->SetEnabled(true);
}

// Switches off only the popup and screen canvases. The panels stay active and listed, so ShowGui
// brings back the same state.
void TarvoGuiManager::HideGui() {
    if (engine::Canvas* c = layerPopup.Get()) c->SetEnabled(false);
    if (engine::Canvas* c = layerScreen.Get()) c->SetEnabled(false);
}

void TarvoGuiManager::Init() {
    ReloadCamera(0.0f);
}

// An assigned camera object is kept; the engine's main camera is looked up only when there is
// none. The root canvas is then given the result, even if that is empty.
void TarvoGuiManager::ReloadCamera(float) {
    if (!mainCamera)
        if (engine::Camera* main = engine::Camera::Main()) mainCamera = &main->Owner();
    if (engine::Canvas* canvas = root.Get()) canvas->worldCamera = mainCamera;
}

// Uses Hide instead of Close, so the base teardown, with its close callbacks and queue check, does
// not run for each panel. Deferred popups stay queued.
void TarvoGuiManager::ClearGui() {
    for (auto& [id, panel] : _initiedPanels)
        if (UIPanel* p = panel.Get()) p->Hide();
    for (engine::Canvas* layer : {layerScreen.Get(), layerPopup.Get(), layerNotify.Get()})
        if (layer) DestroyChildren(layer->GetTransform());
    // The panels are gone with their layers: a later NewPanel makes them afresh.
    _initiedPanels.clear();
    _showingPopups.clear();
    _showingNotifications.clear();
    _screenStack.clear();
}

engine::Sequence TarvoGuiManager::TextAnim(engine::Ref<engine::Text> label, int64_t oldValue,
                                           int64_t newValue) {
    const float fixed = engine::Time::PhysicsStep();
    // The change per physics step. With a step of 0.02 s, going from 0 to 100 gives 0.02 * (100 /
    // 0.3) * 0.5, about 3.33; counting down makes it negative.
    const float step = fixed * (static_cast<float>(newValue - oldValue) / 0.3f) * 0.5f;
    auto show = [&label](int64_t v) {
        if (engine::Text* t = label.Get()) t->SetText(std::to_string(v));
    };
    // Steps this small are not animated, as the cast below would cut a fraction to 0. From 0 to 20
    // at 0.02 s the step is about 0.67, so 20 is shown at once.
    if (std::fabs(step) <= 1.0f) {
        show(newValue);
        co_return;
    }
    int64_t value = oldValue;
    float elapsed = 0.0f;
    while (true) {
        co_await engine::Wait::PhysicsStep();
        elapsed += fixed;
        // The cast drops the fraction, so 3.33 adds 3 each time. The running value therefore
        // misses the target, and the last show sets it exactly.
        value += static_cast<int64_t>(step);
        show(value);
        if (elapsed >= 0.3f) break;
    }
    show(newValue);
}

engine::Sequence TarvoGuiManager::ProgressAnim(engine::Ref<engine::Image> bar, float oldValue,
                                               float newValue) {
    const float fixed = engine::Time::PhysicsStep();
    // The whole change is spread over one second: from 0.2 to 0.7 at 0.02 s per step, each step
    // adds 0.01. The final fill removes rounding drift, and a bar destroyed meanwhile is skipped.
    const float step = (newValue - oldValue) * fixed;
    float value = oldValue;
    float elapsed = 0.0f;
    while (true) {
        co_await engine::Wait::PhysicsStep();
        elapsed += fixed;
        value += step;
        if (engine::Image* image = bar.Get()) image->SetFillAmount(value);
        if (elapsed >= 1.0f) break;
    }
    if (engine::Image* image = bar.Get()) image->SetFillAmount(newValue);
}

void TarvoGuiManager::Register(engine::Registry& r) {
    // The reference is static and not tied to a world, so it is cleared whenever the static state
    // is reset.
    engine::StaticState::AddReset("TarvoGuiManager", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, TarvoGuiManager)
        .Field("rerozEvavLiveOpsConfig", &TarvoGuiManager::rerozEvavLiveOpsConfig)
        .Field("layerLoading", &TarvoGuiManager::layerLoading)
        .Field("layerNotify", &TarvoGuiManager::layerNotify)
        .Field("layerPopup", &TarvoGuiManager::layerPopup)
        .Field("layerScreen", &TarvoGuiManager::layerScreen)
        .Field("mainCamera", &TarvoGuiManager::mainCamera)
        .Field("root", &TarvoGuiManager::root)
        .Field("canvasScaler", &TarvoGuiManager::canvasScaler)
        .Field("rootRect", &TarvoGuiManager::rootRect)
        .Method("ShowGui", &TarvoGuiManager::ShowGui)
        .Method("HideGui", &TarvoGuiManager::HideGui)
        .Method("ClearGui", &TarvoGuiManager::ClearGui)
        .Method("ReloadCamera", &TarvoGuiManager::ReloadCamera);
}

} // namespace RerozEvavLiveOps::UI
