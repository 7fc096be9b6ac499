#pragma once
// The global event bus: one callback list per EventID, each callback taking one untyped payload.
// Game code reaches it through EventDispatcherExtension. The first bus lives for the whole run
// and keeps its listeners across scenes; a later copy destroys its own object.
// Main thread only.

#include "core/events/EventID.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {
class Registry;
}

class EventDispatcher : public engine::Component {
public:
    using Callback = engine::Event<const std::any&>;

    // The live bus; creates "Singleton - EventDispatcher" in the current world when there is none.
    static EventDispatcher* Instance();
    static bool HasInstance();

    // Appends (object, method); the same pair may be registered more than once.
    template <typename T> void RegisterListener(EventID id, T* object, void (T::*method)(const std::any&)) {
        _listeners[id].Add(object, method);
    }
    // Calls the list stored under `id` when the post begins, in registration order, before it
    // returns. A failure in a listener ends the post and reaches the poster.
    void PostEvent(EventID id, const std::any& payload = {});
    template <typename P>
    requires(!std::is_same_v<std::decay_t<P>, std::any>) void PostEvent(EventID id, P&& payload) {
        PostEvent(id, ToPayload(std::forward<P>(payload)));
    }
    // Texts travel as std::string, so listeners need not care how the poster spelled them; every
    // other value travels as its own type (a literal 0 stays an int).
    template <typename P> static std::any ToPayload(P&& payload) {
        using D = std::decay_t<P>;
        if constexpr (std::is_array_v<std::remove_reference_t<P>>) {
            return std::any(std::string(payload));
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            const char* text = payload;
            return std::any(std::string(text ? text : ""));
        } else
            return std::any(std::forward<P>(payload));
    }
    // Removes the last equal entry; the key stays even when its list becomes empty.
    template <typename T> void RemoveListener(EventID id, T* object, void (T::*method)(const std::any&)) {
        auto it = _listeners.find(id);
        if (it != _listeners.end()) it->second.Remove(object, method);
    }
    void ClearAllListener();

    // For tests and diagnostics.
    bool HasKey(EventID id) const { return _listeners.count(id) != 0; }
    std::size_t ListenerCount(EventID id) const;

    static void Register(engine::Registry& r);
    static inline const std::string ObjectName = "Singleton - EventDispatcher";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, Callback> _listeners;
};
