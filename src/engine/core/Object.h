#pragma once
// Base of everything a Ref can point at. Each object owns a slot in a global table; freeing the
// object bumps the slot's generation, so every Ref to it reads empty and the slot is reused safely.

#include <cstdint>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    // Destroy was called; the object goes away at the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    Object();

private:
    friend class World;
    friend class SceneObject;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroying = false;
};

// Main-thread table behind Ref.
class ObjectTable {
public:
    static bool IsLive(uint32_t slot, uint32_t generation);
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static int LiveCount();

private:
    friend class Object;
    static void Acquire(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
};

} // namespace engine
