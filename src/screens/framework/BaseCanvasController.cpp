/*
 * Holds waiting popups and lets them out through NextPopup, which runs after every AddPopup and on
 * every PopupClose event. The event carries the queue forward: a popup's deactivation posts it,
 * and the listener registered while this component is enabled shows the next in line.
 */
#include "screens/framework/BaseCanvasController.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "screens/framework/BaseBox.h"

void BaseCanvasController::OnCreate() {
    Instance = this;
    listPopupToShow.clear();
}

void BaseCanvasController::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PopupClose,
                                               &BaseCanvasController::OnPopupClose);
}

void BaseCanvasController::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PopupClose, &BaseCanvasController::OnPopupClose);
}

void BaseCanvasController::AddPopup(BaseBox* popup, bool priority) {
    // With A and B waiting, a priority popup C gives C, A, B; a later priority popup would go
    // ahead of C.
    if (priority)
        listPopupToShow.insert(listPopupToShow.begin(), engine::Ref<BaseBox>(popup));
    else
        listPopupToShow.emplace_back(popup);
    NextPopup();
}

void BaseCanvasController::NextPopup() {
    // PopupClose also comes from popups shown without the queue, so this check keeps such a
    // closing from opening a second queued popup over one still active.
    if (BaseBox* latest = latestPopupShow.Get(); latest && latest->Owner().ActiveInHierarchy()) return;
    if (listPopupToShow.empty()) return;
    // The head leaves the queue before it is shown, so a popup queued while it shows keeps its place.
    engine::Ref<BaseBox> head = listPopupToShow.front();
    listPopupToShow.erase(listPopupToShow.begin());
    if (BaseBox* popup = head.Get()) {
        engine::Log::Info("show popup: ", popup->Owner().Name());
        // Recorded before Show, so a NextPopup call made while the popup is being shown already
        // finds it here.
        latestPopupShow = head;
        popup->Show();
    }
}

void BaseCanvasController::OnPopupClose(const std::any&) {
    NextPopup();
}

void BaseCanvasController::Register(engine::Registry& r) {
    engine::StaticState::AddReset("BaseCanvasController", [] { Instance.Reset(); });
    ENGINE_COMPONENT(r, BaseCanvasController).Method("NextPopup", &BaseCanvasController::NextPopup);
}
