#pragma once
// Event subscriptions held for a listener: every one is removed when the Subscriptions object goes or
// Clear runs, so a listener never leaves a handler behind in an event that outlives it. A subscription
// may hand each raise to a queue that runs it later on the listener's thread (a notice raised on a
// service's own thread, run on the main thread); a call still on its way when Clear runs is dropped,
// unless it was listened to with AfterClear::Run. The events must outlive the subscriptions.
// Listen, Clear and the handed-over calls run on the listener's thread; raises come from any thread.

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscriptions {
public:
    // Runs a call later on the listener's thread (MainThread::Post, or a queue in front of it).
    using Handover = void (*)(std::function<void()>);
    // What a handed-over call does when Clear came before it ran.
    enum class AfterClear { Drop, Run };

    Subscriptions() = default;
    ~Subscriptions() { Clear(); }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // `handler` runs inside every raise of `event`.
    template <typename E, typename F> void Listen(E& event, F handler) {
        const std::uint64_t token = event.Add(std::move(handler));
        _remove.push_back([&event, token] { event.Remove(token); });
    }

    // Every raise of `event` hands `handler`, with the raise's arguments, to `handover`.
    template <typename... Args, typename F>
    void Listen(SafeEvent<Args...>& event, Handover handover, F handler,
                AfterClear afterClear = AfterClear::Drop) {
        if (!_live) _live = std::make_shared<bool>(true);
        // The raise only copies the flag; it is read and written on the listener's thread.
        std::shared_ptr<const bool> live = _live;
        Listen(event, [live, handover, handler, afterClear](Args... args) {
            handover([live, handler, afterClear, args...] {
                if (afterClear == AfterClear::Drop && !*live) return;
                handler(args...);
            });
        });
    }

    // Removes every subscription and drops the handed-over calls not yet run. Idempotent.
    void Clear() {
        if (_live) *_live = false;
        _live.reset();
        for (auto& remove : _remove)
            remove();
        _remove.clear();
    }
    bool Empty() const { return _remove.empty(); }

private:
    std::shared_ptr<bool> _live;
    std::vector<std::function<void()>> _remove;
};

} // namespace engine
