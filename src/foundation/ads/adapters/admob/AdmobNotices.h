#pragma once
// The notices of one second-network SDK object (a banner view or a native ad) that an adapter listens
// to. The SDK raises them on threads of its own; each is handed to the main thread through
// AdmobManager::Dispatch and runs there. Once Stop has run (the adapter replaced or destroyed the
// object), notices still on their way are dropped, except those listened to with ListenEvenAfterStop
// (the paid value: the impression happened and its revenue counts). Main thread, except the raises.

#include "engine/core/Event.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace RerozevavFoundation::Ads {

class AdmobNotices {
public:
    // `source` owns the events listened to; it is kept alive until Stop.
    explicit AdmobNotices(std::shared_ptr<void> source) : _source(std::move(source)) {}
    ~AdmobNotices() { Stop(); }
    AdmobNotices(const AdmobNotices&) = delete;
    AdmobNotices& operator=(const AdmobNotices&) = delete;

    template <typename... Args, typename F> void Listen(engine::SafeEvent<Args...>& event, F onMain) {
        Subscribe(event, std::move(onMain), true);
    }
    template <typename... Args, typename F>
    void ListenEvenAfterStop(engine::SafeEvent<Args...>& event, F onMain) {
        Subscribe(event, std::move(onMain), false);
    }

    // Unsubscribes everything and drops the notices not yet run. Idempotent.
    void Stop() {
        *_live = false;
        for (auto& unsubscribe : _unsubscribe)
            unsubscribe();
        _unsubscribe.clear();
        _source.reset();
    }

private:
    template <typename... Args, typename F>
    void Subscribe(engine::SafeEvent<Args...>& event, F onMain, bool dropAfterStop) {
        // Only the main thread reads or writes `live`: the raises merely copy the pointer.
        std::shared_ptr<bool> live = _live;
        const auto token = event.Add([live, onMain, dropAfterStop](Args... args) {
            AdmobManager::Dispatch([live, onMain, dropAfterStop, args...] {
                if (dropAfterStop && !*live) return;
                onMain(args...);
            });
        });
        _unsubscribe.push_back([&event, token] { event.Remove(token); });
    }

    std::shared_ptr<void> _source;
    std::shared_ptr<bool> _live = std::make_shared<bool>(true);
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace RerozevavFoundation::Ads
