/*
 * Turns one pointer's phases into handler calls. Began fills _data with the objects that take the
 * press and the drag, later phases send to those same objects wherever the pointer is, and the end
 * sends up, then click, then end of drag. _pressActive marks a press in progress; moves and ends
 * outside one are ignored. Handlers can disable this system in the middle of a call, which empties
 * _data, so targets are fetched from it again between steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::Register(Registry& r) {
    ENGINE_COMPONENT(r, EventSystem).Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::Current() {
    World* world = World::CurrentOrNull();
    UiSystem* ui = world ? world->FindSystem<UiSystem>() : nullptr;
    return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    // A press in progress ends with an up and no click, so no button stays held down. A release
    // under way has sent its up already.
    if (SceneObject* press = _pressActive ? _data.pointerPress.Get() : nullptr)
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    _data = {};
    _pressActive = false;
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->RemoveEventSystem(*this);
}

SceneObject* EventSystem::RaycastTop(Vec2 screen) const {
    auto* ui = GetWorld().FindSystem<UiSystem>();
    Graphic* g = ui ? ui->RaycastTop(screen) : nullptr;
    return g ? &g->Owner() : nullptr;
}

bool EventSystem::IsPointerOverUi() const {
    return RaycastTop(Input::PointerPosition()) != nullptr;
}

void EventSystem::Process(const Pointer& pointer) {
    switch (pointer.phase) {
    case PointerPhase::Began:
        Press(pointer);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        if (_pressActive) Drag(pointer);
        break;
    case PointerPhase::Ended:
        if (_pressActive) {
            // The last movement counts before the release: with a threshold of 10, a pointer let
            // go 12 pixels away starts the drag here first, and can lose its click that way.
            Drag(pointer);
            Release(pointer);
        }
        break;
    case PointerPhase::None:
        break;
    }
}

void EventSystem::Press(const Pointer& pointer) {
    _data = {};
    _data.position = pointer.position;
    _data.pressPosition = pointer.position;
    _data.eligibleForClick = true;
    SceneObject* hit = RaycastTop(pointer.position);
    _data.raycastTarget = hit;
    // Set even when nothing was hit; the empty targets then make Drag and Release send nothing.
    _pressActive = true;
    if (!hit) return;
    // The press goes to the first down handler up the tree, else to the first click handler.
    if (SceneObject* down = FindHandler<IPointerDownHandler>(hit)) {
        _data.pointerPress = down;
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    } else {
        // Without a down handler the click handler still becomes the press target, as Release
        // clicks only that object.
        _data.pointerPress = FindHandler<IPointerClickHandler>(hit);
    }
    _data.pointerDrag = FindHandler<IDragHandler>(hit);
    if (SceneObject* drag = _data.pointerDrag.Get()) {
        bool atOnce = false;
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { atOnce |= h.DragStartsAtOnce(); });
        if (atOnce) {
            // Set before the first move, so Drag skips its threshold step and a press held by
            // another object is not cancelled.
            _data.dragging = true;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        }
    }
}

void EventSystem::Drag(const Pointer& pointer) {
    _data.position = pointer.position;
    _data.delta = pointer.delta;
    SceneObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    // Runs once per drag, at the threshold. When press and drag go to the same object its press is
    // kept, so a click can still follow.
    if (!_data.dragging) {
        float travelled = (pointer.position - _data.pressPosition).Length();
        if (travelled < static_cast<float>(pixelDragThreshold)) return;
        _data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        // A drag taken by another object (a scrolling list) cancels the press of what it started on.
        if (SceneObject* press = _data.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            _data.pointerPress = nullptr;
            _data.eligibleForClick = false;
        }
    }
    // Fetched again because OnBeginDrag or OnPointerUp may have led to its clearing; a pointer at
    // rest sends no OnDrag.
    if (!(pointer.delta == Vec2{}) && (drag = _data.pointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release(const Pointer& pointer) {
    // Cleared before any handler runs, so one that disables this system does not make OnDisable
    // send a second up.
    _pressActive = false;
    _data.position = pointer.position;
    SceneObject* hit = RaycastTop(pointer.position);
    _data.raycastTarget = hit;
    if (SceneObject* press = _data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // If OnPointerUp disabled this system, _data is empty by now and no click follows.
        press = _data.pointerPress.Get();
        // Compares handlers, not hits: pressing a button's label and releasing on its icon still
        // clicks the button.
        if (press && _data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (SceneObject* drag = _data.pointerDrag.Get(); drag && _data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data = {};
    _pressActive = false;
}

} // namespace engine
