#pragma once
// Which collider pairs touch, step by step, and the enter and exit calls when that changes. Every pair
// the broadphase keeps is tested directly, so pairs Bullet itself does not report (kinematic against
// static or kinematic, triggers) are found like any other.

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class btCollisionWorld;

namespace engine {

class Collider;
class PhysicsSystem;

class ContactTracker {
public:
    // Shapes closer than this count as touching (metres).
    static constexpr float ContactOffset = 0.01f;

    explicit ContactTracker(PhysicsSystem& system) : _system(system) {}

    // Finds the touching pairs after a step and sends the calls of the pairs that changed.
    void Update(btCollisionWorld& world);
    // The collider is being disabled or destroyed: every pair it is in ends now.
    void Forget(Collider& collider);
    int TouchingCount() const { return static_cast<int>(_touching.size()); }

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Touch {
        Ref<Collider> a, b;
        bool trigger = false;
        bool announced = false; // its enter call went out, so it is owed an exit
    };
    struct Found {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> contacts; // as seen from a
    };

    static Key MakeKey(const Collider& a, const Collider& b);
    static Vec3 StepVelocity(const Collider& c);
    void SendEnter(const Key& key, const Found& found);
    void SendExit(Collider& a, Collider& b, bool trigger);

    PhysicsSystem& _system;
    std::map<Key, Touch> _touching;
};

} // namespace engine
