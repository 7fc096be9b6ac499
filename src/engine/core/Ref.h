#pragma once
// A handle to an engine object that reads empty once the object is freed. Anything that outlives a
// frame (a sequence, a tween, a delayed call, a callback, a UI binding) holds a Ref, not a pointer.

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _ptr = object;
            _slot = object->Slot();
            _generation = object->Generation();
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _ptr && ObjectTable::IsLive(_slot, _generation) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        ENGINE_ASSERT(p, "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Ref(); }

    // Casts to a related type; empty when the object is gone or is not a U.
    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    // Identity is by object: two refs are equal when they name the same live or dead object.
    template <typename U> bool operator==(const Ref<U>& o) const {
        return _slot == o.RawSlot() && _generation == o.RawGeneration() &&
               (_ptr == nullptr) == (o.RawPtr() == nullptr);
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    uint32_t RawSlot() const { return _slot; }
    uint32_t RawGeneration() const { return _generation; }
    const void* RawPtr() const { return _ptr; }

private:
    T* _ptr = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace engine
