/*
 * Turns the contact manifolds left by a physics step into enter and exit calls on components.
 * Update gives a touching pair a pooled Touch and finds it again by key in later steps; a pair not
 * found again is released unless both sides sleep. Exits go out before enters, and both wait until
 * the manifolds have been read, because handlers may disable or destroy colliders. Forget ends one
 * collider's pairs outside that cycle. The slot, its lookup entry and the positions in both
 * colliders' _touches lists must change together, as Acquire and Release do.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {

namespace {

// Every component on the collider's object and, for a child collider, on its body's object.
std::vector<Ref<Component>> Targets(const Collider& c) {
    // The list is complete before any call goes out, so a handler that changes an object's
    // components does not disturb the loop over them. The Refs let the senders skip a component
    // that an earlier handler destroyed.
    std::vector<Ref<Component>> out;
    for (auto& component : c.Owner().Components())
        out.emplace_back(component.get());
    if (RigidBody* body = c.AttachedRigidBody(); body && &body->Owner() != &c.Owner())
        for (auto& component : body->Owner().Components())
            out.emplace_back(component.get());
    return out;
}

Collision MakeCollision(Collider& other) {
    Collision c;
    c.collider = &other;
    c.rigidBody = other.AttachedRigidBody();
    // With a body, the transform and owner are those of the body's object, which may be a parent
    // of the collider's own object.
    c.transform = c.rigidBody ? &c.rigidBody->GetTransform() : &other.GetTransform();
    c.owner = &c.transform->Owner();
    return c;
}

} // namespace

// The colliders' join order, not their table slots: slots are handed back and out again in an order
// that depends on what the process did before, and the calls are sent in key order.
ContactTracker::Key ContactTracker::MakeKey(const Collider& a, const Collider& b) const {
    // The smaller number comes first, so join orders 7 and 3 give {3, 7} whichever way round
    // Bullet reports the pair.
    uint64_t ka = a._joinOrder, kb = b._joinOrder;
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

// Bullet names a compound's child by its index with part -1; a mesh names its triangle with a part
// of 0 or more instead, which inside a compound is taken as the compound's first mesh.
Collider* ContactTracker::Side(const PhysicsObject& o, int part, int index) {
    // With a single collider the part and index do not matter, since every contact belongs to it.
    if (o.colliders.size() == 1) return o.colliders.front();
    if (part >= 0) {
        for (size_t i = 0; i < o.shapes.size(); ++i)
            if (o.shapes[i].shape->isConcave()) return o.colliders[i];
        return nullptr;
    }
    return o.ColliderAt(index);
}

bool ContactTracker::Asleep(const Collider& c) {
    const PhysicsObject* o = c._object;
    // A collider that has no object in the world counts as awake, so its unseen pairs end instead
    // of being held.
    return o && o->inWorld && !o->object->isActive();
}

// Takes a free slot or grows the pool, which can move every Touch, so no reference into _pool may
// be held across this call. The caller passes a and b in key order.
uint32_t ContactTracker::Acquire(const Key& key, Collider& a, Collider& b, bool trigger) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_pool.size());
        _pool.emplace_back();
    }
    Touch& t = _pool[slot];
    t.key = key;
    t.a = &a;
    t.b = &b;
    t.refA = &a;
    t.refB = &b;
    // The fresh serial is what lets Holds tell this pair from an earlier one that used the same
    // slot.
    t.serial = ++_serials;
    t.seen = 0;
    t.started = _step;
    t.trigger = trigger;
    t.announced = false;
    t.live = true;
    // Each side's position in its list is noted before the push, so Unlink can later remove the
    // entry without a search.
    t.atA = static_cast<uint32_t>(a._touches.size());
    a._touches.push_back(slot);
    t.atB = static_cast<uint32_t>(b._touches.size());
    b._touches.push_back(slot);
    _lookup.emplace(key, slot);
    ++_live;
    return slot;
}

// Removes one entry by moving the last one into its place. Taking position 0 out of {4, 9, 6}
// leaves {6, 9}, and the pair in slot 6 must then have its stored position for this collider set
// to 0.
void ContactTracker::Unlink(Collider& c, uint32_t position) {
    uint32_t last = c._touches.back();
    c._touches[position] = last;
    c._touches.pop_back();
    // The removed entry was itself the last, so nothing moved and no position needs correcting.
    if (position == c._touches.size()) return;
    Touch& moved = _pool[last];
    (moved.a == &c ? moved.atA : moved.atB) = position;
}

// Ends a pair without sending anything. Callers that owe an exit copy the key, Refs and kind into
// an Ended first, because they are cleared or open to reuse afterwards.
void ContactTracker::Release(uint32_t slot) {
    Touch& t = _pool[slot];
    Unlink(*t.a, t.atA);
    Unlink(*t.b, t.atB);
    _lookup.erase(t.key);
    t.live = false;
    t.a = t.b = nullptr;
    t.refA.Reset();
    t.refB.Reset();
    _free.push_back(slot);
    --_live;
}

bool ContactTracker::Holds(const Started& s) const {
    const Touch& t = _pool[s.slot];
    return t.live && t.serial == s.serial;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    ++_step;
    _ended.clear();
    _started.clear();
    _points.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        // A manifold may exist for objects that are merely near each other, so one without points
        // is no touch.
        if (count == 0) continue;
        // Bullet leaves the manifold of two sleeping objects as it was, and so are its pairs.
        if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) continue;
        const PhysicsObject* a = PhysicsObject::From(manifold->getBody0());
        const PhysicsObject* b = PhysicsObject::From(manifold->getBody1());
        if (!a || !b) continue;
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        uint32_t slot = 0;
        bool flip = false;
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // The distance is negative on overlap, so -0.02 and 0.005 both count as touching while
            // 0.02 does not.
            if (p.getDistance() > ContactOffset) continue;
            Collider* ca = Side(*a, p.m_partId0, p.m_index0);
            Collider* cb = Side(*b, p.m_partId1, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Neighbouring points mostly share their colliders, so the layer check and lookup run
            // again only when the pair changes. A compound can switch pairs within one manifold.
            if (ca != lastA || cb != lastB) {
                if (!_system.LayersCollide(ca->Owner().Layer(), cb->Owner().Layer())) continue;
                lastA = ca;
                lastB = cb;
                Key key = MakeKey(*ca, *cb);
                // Records whether Bullet's first side is the pair's b, in which case the normal
                // has to be turned round below.
                flip = key.first != ca->_joinOrder;
                bool trigger = ca->IsTrigger() || cb->IsTrigger();
                auto it = _lookup.find(key);
                if (it == _lookup.end()) {
                    slot = Acquire(key, flip ? *cb : *ca, flip ? *ca : *cb, trigger);
                    _started.push_back({key, slot, _pool[slot].serial});
                } else {
                    slot = it->second;
                    Touch& t = _pool[slot];
                    if (t.seen != _step && t.trigger != trigger) {
                        // Turned into or out of a trigger: the old kind of touch ends, the new starts.
                        if (t.announced) _ended.push_back({key, t.refA, t.refB, t.trigger});
                        t.trigger = trigger;
                        t.announced = false;
                        t.started = _step;
                        _started.push_back({key, slot, t.serial});
                    }
                }
                _pool[slot].seen = _step;
            }
            // Only enter calls carry points, so they are gathered just for pairs starting in this
            // step. The test still holds when a second manifold adds points to the same pair.
            if (_pool[slot].started != _step) continue;
            // Bullet's normal points from body 1 into body 0.
            ContactPoint cp;
            cp.point = FromBullet((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            cp.normal = FromBullet(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB).Normalized();
            cp.separation = p.getDistance();
            cp.thisCollider = _pool[slot].a;
            cp.otherCollider = _pool[slot].b;
            _points.push_back({slot, cp});
        }
    }

    for (uint32_t slot = 0; slot < _pool.size(); ++slot) {
        Touch& t = _pool[slot];
        // A sleeping pair was skipped above and so looks unseen; it is kept here, or resting
        // objects would get an exit on falling asleep.
        if (!t.live || t.seen == _step || (Asleep(*t.a) && Asleep(*t.b))) continue;
        if (t.announced) _ended.push_back({t.key, t.refA, t.refB, t.trigger});
        Release(slot);
    }

    // In the order of the pairs' keys, so the calls come in the same order every run.
    auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
    std::sort(_ended.begin(), _ended.end(), byKey);
    std::sort(_started.begin(), _started.end(), byKey);
    // Exits go first, so a pair that turned into a trigger gets its contact exit before its
    // trigger enter.
    SendExits(_ended);
    for (const Started& s : _started) {
        // An exit handler or an earlier enter handler may have led to Forget, which releases the
        // pair.
        if (!Holds(s)) continue; // ended meanwhile
        // Set before the call, so that if a handler disables one of the colliders, Forget knows an
        // exit is owed.
        _pool[s.slot].announced = true;
        _contacts.clear();
        for (const FoundPoint& f : _points)
            if (f.slot == s.slot) _contacts.push_back(f.point);
        SendEnter(s, _contacts);
    }
}

void ContactTracker::Forget(Collider& collider) {
    if (collider._touches.empty()) return;
    // A local list, because Forget can run inside a handler while Update is still walking _ended.
    std::vector<Ended> ended;
    while (!collider._touches.empty()) {
        // Taking pairs from the back lets Unlink pop this collider's entry without moving another.
        // All of them are released before the first exit call goes out.
        uint32_t slot = collider._touches.back();
        Touch& t = _pool[slot];
        if (t.announced) ended.push_back({t.key, t.refA, t.refB, t.trigger});
        Release(slot);
    }
    std::sort(ended.begin(), ended.end(), [](const Ended& x, const Ended& y) { return x.key < y.key; });
    SendExits(ended);
}

Vec3 ContactTracker::StepVelocity(const Collider& c) {
    RigidBody* body = c.AttachedRigidBody();
    return body ? body->_stepVelocity : Vec3{};
}

void ContactTracker::SendExits(std::vector<Ended>& ended) {
    for (const Ended& e : ended) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // If either collider is gone by now, neither side gets the exit call.
        if (a && b) SendExit(*a, *b, e.trigger);
    }
}

void ContactTracker::SendEnter(const Started& s, const std::vector<ContactPoint>& contacts) {
    const Touch& t = _pool[s.slot];
    Collider& a = *t.a;
    Collider& b = *t.b;
    const bool trigger = t.trigger;
    // The handlers below can destroy either collider, so these Refs are checked before each use of
    // the plain references.
    Ref<Collider> refA(&a), refB(&b);
    if (trigger) {
        for (auto& target : Targets(a))
            if (Component* c = target.Get(); c && refB) ComponentCalls::TriggerEnter(*c, b);
        // If a handler on a's side ended the pair, its exits have already gone out, and an enter
        // for b would then have no exit after it.
        if (!Holds(s) || !refA || !refB) return;
        for (auto& target : Targets(b))
            if (Component* c = target.Get(); c && refA) ComponentCalls::TriggerEnter(*c, a);
        return;
    }
    Collision forA = MakeCollision(b);
    forA.contacts = contacts;
    for (auto& p : forA.contacts)
        forA.normal += p.normal;
    forA.normal = forA.normal.Normalized();
    // If b was falling at (0, -3, 0) onto a static a, a receives (0, -3, 0) and b receives (0, 3,
    // 0). A side without a body counts as still.
    forA.relativeVelocity = StepVelocity(b) - StepVelocity(a);
    Collision forB = MakeCollision(a);
    forB.contacts = contacts;
    for (auto& p : forB.contacts) {
        // The points were recorded from a's side, so b's copy needs the opposite normal and
        // swapped colliders; position and separation are the same for both.
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    forB.normal = -forA.normal;
    forB.relativeVelocity = -forA.relativeVelocity;
    for (auto& target : Targets(a))
        if (Component* c = target.Get(); c && refB) ComponentCalls::ContactEnter(*c, forA);
    if (!Holds(s) || !refA || !refB) return;
    for (auto& target : Targets(b))
        if (Component* c = target.Get(); c && refA) ComponentCalls::ContactEnter(*c, forB);
}

// Unlike SendEnter there is no Holds check, since the pair is already released and both sides are
// owed their exit.
void ContactTracker::SendExit(Collider& a, Collider& b, bool trigger) {
    Ref<Collider> refA(&a), refB(&b);
    if (trigger) {
        for (auto& target : Targets(a))
            if (Component* c = target.Get(); c && refB) ComponentCalls::TriggerExit(*c, b);
        for (auto& target : Targets(b))
            if (Component* c = target.Get(); c && refA) ComponentCalls::TriggerExit(*c, a);
        return;
    }
    RigidBody* bodyA = a.AttachedRigidBody();
    RigidBody* bodyB = b.AttachedRigidBody();
    // Exits use the bodies' velocities at the time of the call, not the stored step velocity that
    // enters use.
    Vec3 relative = (bodyB ? bodyB->Velocity() : Vec3{}) - (bodyA ? bodyA->Velocity() : Vec3{});
    Collision forA = MakeCollision(b);
    forA.relativeVelocity = relative;
    Collision forB = MakeCollision(a);
    forB.relativeVelocity = -relative;
    for (auto& target : Targets(a))
        if (Component* c = target.Get(); c && refB) ComponentCalls::ContactExit(*c, forA);
    for (auto& target : Targets(b))
        if (Component* c = target.Get(); c && refA) ComponentCalls::ContactExit(*c, forB);
}

} // namespace engine
