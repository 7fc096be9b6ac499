#pragma once
// The process-wide instance of an ad network's manager `T`, shared by the three networks' managers: made
// on first use under s_lock (tested before and after taking it) and deleted when a test world resets the
// static state under T::kStaticStateName. T::BeforeReset() runs first, outside the lock. `T` befriends
// this class, so its constructor and destructor can stay private.

#include "engine/core/StaticState.h"

#include <atomic>
#include <mutex>

namespace RerozevavFoundation::Ads {

template <typename T> class AdNetworkManagerInstance {
public:
    static T& Instance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard lock(s_lock);
        instance = s_instance.load(std::memory_order_relaxed);
        if (!instance) {
            static const bool registered =
                (engine::StaticState::AddReset(T::kStaticStateName, &AdNetworkManagerInstance::ResetForTests),
                 true);
            (void)registered;
            instance = new T();
            s_instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

protected:
    AdNetworkManagerInstance() = default;
    ~AdNetworkManagerInstance() = default;
    // What a manager must stop before it goes; nothing by default.
    static void BeforeReset() {}

private:
    static void ResetForTests() {
        T::BeforeReset();
        std::lock_guard lock(s_lock);
        delete s_instance.exchange(nullptr);
    }

    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_lock;
};

} // namespace RerozevavFoundation::Ads
