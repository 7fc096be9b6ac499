#pragma once
// Which collider pairs touch, step by step, and the enter and exit calls when that changes. The pairs
// are read from the contact manifolds Bullet's own step made, which cover every pair the broadphase
// lets through (kinematic against static or kinematic, and triggers, included); a pair whose objects
// both sleep keeps its manifold, so resting pairs stay touching. Storage lives across steps: a step
// with no change allocates nothing.

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
class PhysicsSystem;
struct PhysicsObject;

class ContactTracker {
public:
    // Shapes closer than this count as touching (metres).
    static constexpr float ContactOffset = 0.01f;

    explicit ContactTracker(PhysicsSystem& system) : _system(system) {}

    // Reads the touching pairs after a step and sends the calls of the pairs that changed.
    void Update(btDispatcher& dispatcher);
    // The collider is being disabled or destroyed: every pair it is in ends now.
    void Forget(Collider& collider);
    int TouchingCount() const { return _live; }

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    struct Touch {
        Key key;
        Collider* a = nullptr; // the collider with the lower key
        Collider* b = nullptr;
        Ref<Collider> refA, refB;
        uint32_t atA = 0, atB = 0; // positions in a->_touches and b->_touches
        uint32_t serial = 0;       // tells the pair from a later one in the same slot
        uint64_t seen = 0;         // the step it was last found in
        uint64_t started = 0;      // the step its enter call is due in
        bool trigger = false;
        bool announced = false; // its enter call went out, so it is owed an exit
        bool live = false;
    };
    struct Ended {
        Key key;
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct Started {
        Key key;
        uint32_t slot = 0;
        uint32_t serial = 0;
    };
    struct FoundPoint {
        uint32_t slot = 0;
        ContactPoint point; // as seen from the pair's a
    };

    Key MakeKey(const Collider& a, const Collider& b) const;
    static Collider* Side(const PhysicsObject& object, int part, int index);
    static Vec3 StepVelocity(const Collider& c);
    static bool Asleep(const Collider& c);
    uint32_t Acquire(const Key& key, Collider& a, Collider& b, bool trigger);
    void Release(uint32_t slot);
    void Unlink(Collider& c, uint32_t position);
    bool Holds(const Started& s) const;
    static void SendExits(std::vector<Ended>& ended);
    void SendEnter(const Started& s, const std::vector<ContactPoint>& contacts);
    static void SendExit(Collider& a, Collider& b, bool trigger);

    PhysicsSystem& _system;
    std::vector<Touch> _pool;
    std::vector<uint32_t> _free;
    std::unordered_map<Key, uint32_t, KeyHash> _lookup;
    std::vector<Ended> _ended;
    std::vector<Started> _started;
    std::vector<FoundPoint> _points;
    std::vector<ContactPoint> _contacts;
    uint64_t _step = 0;
    uint32_t _serials = 0;
    int _live = 0;
};

} // namespace engine
