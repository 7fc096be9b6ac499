/*
 * Keeps one dispatcher component as the shared bus and delivers posts from its listener map.
 * Instance() creates the host object on demand, OnCreate claims the static reference or discards a
 * duplicate, and OnDestroy gives the reference up.
 */
#include "core/events/EventDispatcher.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

engine::Ref<EventDispatcher> EventDispatcher::s_instance;

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        engine::SceneObject* host = engine::World::Current().CreateObject(ObjectName);
        // The creation step inside AddComponent publishes the new component.
        host->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

bool EventDispatcher::HasInstance() {
    return static_cast<bool>(s_instance);
}

void EventDispatcher::PostEvent(EventID id, const std::any& payload) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    // RemoveListener can leave an empty list behind; the next post of that id drops the key here.
    if (it->second.Empty()) {
        _listeners.erase(it);
        return;
    }
    // A copy, so listeners may change the map (or clear it) while this post runs.
    Callback snapshot = it->second;
    snapshot.Raise(payload);
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
}

std::size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = _listeners.find(id);
    return it == _listeners.end() ? 0 : it->second.Count();
}

void EventDispatcher::OnCreate() {
    EventDispatcher* live = s_instance.Get();
    if (live && live != this)
        GetWorld().Destroy(&Owner());
    else
        s_instance = this;
    GetWorld().KeepAcrossScenes(&Owner());
}

void EventDispatcher::OnDestroy() {
    // A duplicate that is being destroyed must not release the reference to the live bus.
    if (s_instance.Get() != this) return;
    ClearAllListener();
    s_instance.Reset();
}

void EventDispatcher::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, EventDispatcher);
    // Only the reference is dropped here, so the next Instance() call creates a new bus.
    engine::StaticState::AddReset("EventDispatcher", [] { s_instance.Reset(); });
}
