#pragma once
// The mediation SDK's format-wide notices that one adapter listens to, removed again when the adapter
// goes (the SDK outlives its adapters).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace RerozevavFoundation::Ads {

class MaxNoticeSubscriptions {
public:
    MaxNoticeSubscriptions() = default;
    ~MaxNoticeSubscriptions() {
        for (auto& unsubscribe : _unsubscribe)
            unsubscribe();
    }
    MaxNoticeSubscriptions(const MaxNoticeSubscriptions&) = delete;
    MaxNoticeSubscriptions& operator=(const MaxNoticeSubscriptions&) = delete;

    // Adds `handler` to `event` until this object goes.
    template <typename E, typename F> void Listen(E& event, F handler) {
        const std::uint64_t token = event.Add(std::move(handler));
        _unsubscribe.push_back([&event, token] { event.Remove(token); });
    }

private:
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace RerozevavFoundation::Ads
