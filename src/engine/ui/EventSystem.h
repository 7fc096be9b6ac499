#pragma once
// Sends the pointer to the UI: down to the topmost element under a press, up to the element that
// took the press, click when the release is over that same element, and drags. Elements are found
// by the UI system's raycast (canvas sorting order, then hierarchy order). Disabling the component
// switches UI input off; the most recently enabled event system of the world is the current one.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Registry;

class EventSystem final : public Component {
public:
    static void Register(Registry& r);
    // The current event system of the current world, or null (UI input is then off).
    static EventSystem* Current();

    // Screen pixels the pointer must travel before a drag begins.
    int pixelDragThreshold = 10;

    // Whether the pointer is over an element that takes it (gameplay ignores such touches).
    bool IsPointerOverUi() const;
    // The object that took the current press, if any.
    SceneObject* PressedObject() const { return _data.pointerPress.Get(); }
    // Handles this frame's pointer; the UI system calls it at the start of the frame.
    void Process(const Pointer& pointer);

    // The first object from `start` upwards with an active, enabled component implementing I.
    template <typename I> static SceneObject* FindHandler(SceneObject* start);
    // Calls `f` on every active, enabled component of `target` that implements I; false if none.
    template <typename I, typename F> static bool Execute(SceneObject* target, F&& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(const Pointer& pointer);
    void Drag(const Pointer& pointer);
    void Release(const Pointer& pointer);
    SceneObject* RaycastTop(Vec2 screen) const;

    PointerEventData _data;
    bool _pressActive = false;
};

} // namespace engine

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <typename I> SceneObject* EventSystem::FindHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform : nullptr; t; t = t->Parent())
        for (auto& c : t->Owner().Components())
            if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get()))
                return &t->Owner();
    return nullptr;
}

template <typename I, typename F> bool EventSystem::Execute(SceneObject* target, F&& f) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get()))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
            GuardedCall(*c, "pointer event", [&] { f(*dynamic_cast<I*>(c)); });
    return !handlers.empty();
}

} // namespace engine
