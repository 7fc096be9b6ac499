#pragma once
// The process-wide instance of a manager `T`: made on first use under s_lock (tested before and after
// taking it) and deleted when a test world resets the static state under T::StaticStateName.
// T::BeforeReset() runs first, outside the lock. `T` befriends this class, so its constructor,
// destructor and hooks can stay private.

#include "engine/core/StaticState.h"

#include <atomic>
#include <mutex>

namespace RerozevavFoundation {

template <typename T> class LazyInstance {
public:
    static T& Instance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard lock(s_lock);
        instance = s_instance.load(std::memory_order_relaxed);
        if (!instance) {
            static const bool registered =
                (engine::StaticState::AddReset(T::StaticStateName, &LazyInstance::ResetForTests), true);
            (void)registered;
            instance = new T();
            s_instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

protected:
    LazyInstance() = default;
    ~LazyInstance() = default;

    // What a manager must stop before it goes; nothing by default.
    static void BeforeReset() {}

    // Drops the instance, so the next use starts afresh. A manager whose tests call it makes it public.
    static void ResetForTests() {
        T::BeforeReset();
        std::lock_guard lock(s_lock);
        delete s_instance.exchange(nullptr);
    }

    // The instance when one is made, else null; never makes one.
    static T* Existing() { return s_instance.load(std::memory_order_acquire); }

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_lock;
};

} // namespace RerozevavFoundation
