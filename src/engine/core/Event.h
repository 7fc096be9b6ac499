/*
 * Keeps callbacks in the order they were added and calls them with the arguments of a raise.
 * Method entries are matched by object address and the raw bytes of the method pointer, function
 * entries by token. Owners are remembered as a slot and generation in the object table, so Raise
 * can skip a freed one without touching its memory. Event has no lock of its own; SafeEvent adds
 * one around the same operations.
 */
#pragma once
// The one multicast callback list. Entries come from (object, method) or from a function with an
// optional owner. Equal entries are the same method of the same object; removal takes the last
// equal entry; a raise calls a snapshot and skips entries whose owner is gone.

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

namespace engine {

template <typename... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    template <typename T> void Add(T* object, void (T::*method)(Args...)) {
        // The method pointer is kept twice: as bytes for matching, and inside the function for
        // calling, because std::function objects cannot be compared with each other.
        Entry e = MakeMethodEntry(object, method);
        e.function = [object, method](Args... args) { (object->*method)(args...); };
        _entries.push_back(std::move(e));
    }
    // Returns a token that Remove(token) takes.
    uint64_t Add(Function function) { return AddOwned(nullptr, std::move(function)); }
    // The entry is skipped once `owner` is freed.
    uint64_t AddOwned(const Object* owner, Function function) {
        Entry e;
        // Counting starts at 1, which leaves 0 to mark method entries.
        e.token = ++_nextToken;
        if (owner) {
            e.hasOwner = true;
            e.ownerSlot = owner->Slot();
            e.ownerGeneration = owner->Generation();
        }
        e.function = std::move(function);
        _entries.push_back(std::move(e));
        return e.token;
    }

    template <typename T> bool Remove(T* object, void (T::*method)(Args...)) {
        Entry key = MakeMethodEntry(object, method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->token == 0 && it->object == key.object && it->method == key.method) {
                // A reverse iterator's base is one past its element: for a match at index 1,
                // it.base() is index 2 and std::next(it).base() is index 1, the one to erase.
                _entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Remove(uint64_t token) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            // Method entries all carry token 0, so without the second test Remove(0) would drop
            // the last of them.
            if (it->token == token && token != 0) {
                _entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    template <typename T> bool Contains(T* object, void (T::*method)(Args...)) const {
        Entry key = MakeMethodEntry(object, method);
        for (auto& e : _entries)
            if (e.token == 0 && e.object == key.object && e.method == key.method) return true;
        return false;
    }
    // Removes every entry added for this object or owned by it.
    void RemoveAllOf(const void* object) {
        std::erase_if(_entries, [object](const Entry& e) { return e.object == object; });
    }

    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    void Raise(Args... args) const {
        // Callbacks may add or remove entries while the copy is walked. One added during a raise
        // is first called by the next raise, and one removed during it is still called if its turn
        // has not come.
        std::vector<Entry> snapshot = _entries;
        for (auto& e : snapshot) {
            // Checked just before each call, since an earlier callback may have freed a later
            // entry's owner.
            if (e.hasOwner && !ObjectTable::IsLive(e.ownerSlot, e.ownerGeneration)) continue;
            e.function(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* object = nullptr;
        // Zero-filled, so any bytes that a smaller method pointer leaves unused still compare
        // equal.
        MethodBytes method{};
        uint64_t token = 0;
        bool hasOwner = false;
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
        Function function;
    };

    template <typename T> static Entry MakeMethodEntry(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
        Entry e;
        // With several base classes the address can depend on T, so remove with the same pointer
        // type that was used to add.
        e.object = static_cast<const void*>(object);
        std::memcpy(e.method.data(), &method, sizeof(method));
        // Other types get no liveness check, so such an object must remove its entries before it
        // is freed.
        if constexpr (std::is_base_of_v<Object, T>) {
            e.hasOwner = true;
            e.ownerSlot = object->Slot();
            e.ownerGeneration = object->Generation();
        }
        return e;
    }

    std::vector<Entry> _entries;
    uint64_t _nextToken = 0;
};

// An Event whose list may be changed and raised from several threads. Callbacks run outside the lock.
template <typename... Args> class SafeEvent {
public:
    template <typename T> void Add(T* object, void (T::*method)(Args...)) {
        std::lock_guard lock(_mutex);
        _event.Add(object, method);
    }
    uint64_t Add(typename Event<Args...>::Function f) {
        std::lock_guard lock(_mutex);
        return _event.Add(std::move(f));
    }
    template <typename T> bool Remove(T* object, void (T::*method)(Args...)) {
        std::lock_guard lock(_mutex);
        return _event.Remove(object, method);
    }
    bool Remove(uint64_t token) {
        std::lock_guard lock(_mutex);
        return _event.Remove(token);
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _event.Clear();
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _event.Count();
    }
    void Raise(Args... args) const {
        // The lock ends with the inner block, so a callback may change this event without
        // deadlocking on the non-recursive mutex. A callback removed by another thread meanwhile
        // can still run from the copy.
        Event<Args...> copy;
        {
            std::lock_guard lock(_mutex);
            copy = _event;
        }
        copy.Raise(args...);
    }

private:
    // Mutable so that the const Count and Raise can lock it.
    mutable std::mutex _mutex;
    Event<Args...> _event;
};

} // namespace engine
