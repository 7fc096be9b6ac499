/*
 * Runs the life of a screen through activation and deactivation of its object. Show activates it
 * and starts the fade-in; Close only starts the fade-out, whose end deactivates the object, and
 * OnDisable then runs the pending close callbacks and reports a closed popup. The canvas and
 * animation references are filled in OnCreate, so a derived class that overrides the lifecycle
 * methods has to call these as well.
 */
#include "screens/framework/BaseBox.h"

#include "core/analytics/GameAnalytics.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "screens/framework/BaseCanvasController.h"
#include "screens/framework/UIAnimation.h"

void BaseBox::OnCreate() {
    _canvas = GetComponent<engine::Canvas>();
    _uiAnimation = GetComponent<UIAnimation>();
    if (!_canvas) engine::Log::Error("screen '", GetTransform().Path(), "' has no Canvas on its root");
    if (UIAnimation* animation = _uiAnimation.Get()) {
        // The handler holds a Ref rather than a bare pointer, so it does nothing if the box is
        // destroyed before the fade ends. Deactivating here is what leads to OnDisable and so to
        // the OnClose callbacks.
        engine::Ref<BaseBox> self(this);
        animation->OnCloseFinish = [self] {
            if (BaseBox* box = self.Get()) box->Owner().SetActive(false);
        };
    } else {
        engine::Log::Error("screen '", GetTransform().Path(), "' has no UIAnimation on its root");
    }
}

void BaseBox::OnEnable() {
    // The flag lasts for one request: SetPriority must come before SendShowRequest, which passes
    // the value on to the queue before the popup is enabled.
    priority = false;
    _canvas = GetComponent<engine::Canvas>();
    if (engine::Canvas* canvas = _canvas.Get(); canvas && isSpaceCamera) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        engine::Camera* main = engine::Camera::Main();
        canvas->worldCamera = main ? &main->Owner() : nullptr;
    }
    SetLayer();
}

void BaseBox::OnDisable() {
    // Callbacks run before PopupClose is posted, so they finish before that event makes the queue
    // look for its next popup.
    if (!OnClose.Empty()) {
        OnClose.Raise();
        OnClose.Clear();
    }
    // Without a bus there is nobody to tell, and none is made while the world may be going away.
    if (isPopup && EventDispatcher::HasInstance())
        EventDispatcherExtension::PostEvent(this, EventID::PopupClose);
}

void BaseBox::Show() {
    // Activation comes before the fade so that OnEnable has already set the canvas up and given it
    // a new sorting order.
    Owner().SetActive(true);
    GameAnalytics::LogPopupAppear(popupName);
    if (UIAnimation* animation = _uiAnimation.Get()) animation->Show();
}

void BaseBox::Close(std::function<void()> callback) {
    OnClose.Add(std::move(callback));
    Close();
}

void BaseBox::Close() {
    if (UIAnimation* animation = _uiAnimation.Get()) animation->Close();
}

BaseBox* BaseBox::OnCloseWithAction(std::function<void()> callback) {
    OnClose.Add(std::move(callback));
    return this;
}

BaseBox* BaseBox::SetPriority() {
    priority = true;
    return this;
}

void BaseBox::SendShowRequest() {
    if (!isPopup) {
        Show();
        return;
    }
    if (BaseCanvasController* queue = BaseCanvasController::Instance.Get()) {
        queue->AddPopup(this, priority);
        return;
    }
    engine::Log::Error("popup '", Owner().Name(),
                       "' asked to be queued, but there is no canvas controller; shown at once");
    Show();
}

int BaseBox::GetIndex() {
    // Pre-increment, so after a reset the first screen gets 201 and the next 202.
    return ++MaxIndex;
}

void BaseBox::SetLayer() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->sortingOrder = GetIndex();
}

void BaseBox::Register(engine::Registry& r) {
    engine::StaticState::AddReset("BaseBox", [] { MaxIndex = BASE_INDEX_LAYER; });
    // Close is overloaded, so the cast picks the version without arguments for registration.
    ENGINE_COMPONENT(r, BaseBox)
        .Field("isPopup", &BaseBox::isPopup)
        .Field("isSpaceCamera", &BaseBox::isSpaceCamera)
        .Field("popupName", &BaseBox::popupName)
        .Method("Show", &BaseBox::Show)
        .Method("Close", static_cast<void (BaseBox::*)()>(&BaseBox::Close))
        .Method("SendShowRequest", &BaseBox::SendShowRequest)
        .Method("SetLayer", &BaseBox::SetLayer);
}
