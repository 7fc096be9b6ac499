#pragma once
// How components reach the event bus. Each call takes the calling component as its receiver (only
// to read as "this component talks to the bus") and goes through EventDispatcher::Instance(), so
// the first use creates the bus. The usual form registers a method of the calling component:
//
//   EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &HandTutorial::OnGameStart);
//
// and removes the same (component, method) pair when the component is disabled. Removal only
// talks to a live bus: a fresh one would hold nothing to remove, and components are disabled while
// a world is torn down, when creating objects is no longer safe.

#include "core/events/EventDispatcher.h"

#include <any>
#include <type_traits>
#include <utility>

class EventDispatcherExtension {
public:
    template <typename C, typename T>
    requires std::is_base_of_v<T, C>
    static void RegisterListener(C* component, EventID id, void (T::*method)(const std::any&)) {
        EventDispatcher::Instance()->RegisterListener(id, static_cast<T*>(component), method);
    }
    // A callback made from another object's method.
    template <typename T>
    static void RegisterListener(const engine::Component* component, EventID id, T* object,
                                 void (T::*method)(const std::any&)) {
        (void)component;
        EventDispatcher::Instance()->RegisterListener(id, object, method);
    }

    static void PostEvent(const engine::Component* component, EventID id) {
        (void)component;
        EventDispatcher::Instance()->PostEvent(id);
    }
    static void PostEvent(const engine::Component* component, EventID id, const std::any& payload) {
        (void)component;
        EventDispatcher::Instance()->PostEvent(id, payload);
    }
    template <typename P>
    requires(!std::is_same_v<std::decay_t<P>, std::any>) static void PostEvent(
        const engine::Component* component, EventID id, P&& payload) {
        (void)component;
        EventDispatcher::Instance()->PostEvent(id, std::forward<P>(payload));
    }

    template <typename C, typename T>
    requires std::is_base_of_v<T, C>
    static void RemoveListener(C* component, EventID id, void (T::*method)(const std::any&)) {
        if (EventDispatcher::HasInstance())
            EventDispatcher::Instance()->RemoveListener(id, static_cast<T*>(component), method);
    }
    template <typename T>
    static void RemoveListener(const engine::Component* component, EventID id, T* object,
                               void (T::*method)(const std::any&)) {
        (void)component;
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(id, object, method);
    }
};
