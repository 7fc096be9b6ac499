#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

namespace {

struct PairResult final : btCollisionWorld::ContactResultCallback {
    struct Point {
        int childA = 0, childB = 0;
        btVector3 onA, onB, normalIntoA;
        float distance = 0.0f;
    };
    explicit PairResult(const btCollisionObject* first) : first(first) {
        m_closestDistanceThreshold = ContactTracker::ContactOffset;
    }
    // Bullet's point A and its normal belong to w0, the normal pointing from w1 into w0.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > ContactTracker::ContactOffset) return 0;
        bool direct = w0->getCollisionObject() == first;
        Point p;
        p.childA = PhysicsObject::ChildIndex(direct ? w0 : w1);
        p.childB = PhysicsObject::ChildIndex(direct ? w1 : w0);
        p.onA = direct ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
        p.onB = direct ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
        p.normalIntoA = direct ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        p.distance = cp.getDistance();
        points.push_back(p);
        return 0;
    }
    const btCollisionObject* first;
    std::vector<Point> points;
};

// Every component on the collider's object and, for a child collider, on its body's object.
std::vector<Ref<Component>> Targets(const Collider& c) {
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
    c.transform = c.rigidBody ? &c.rigidBody->GetTransform() : &other.GetTransform();
    c.owner = &c.transform->Owner();
    return c;
}

} // namespace

ContactTracker::Key ContactTracker::MakeKey(const Collider& a, const Collider& b) {
    uint64_t ka = (uint64_t(a.Slot()) << 32) | a.Generation();
    uint64_t kb = (uint64_t(b.Slot()) << 32) | b.Generation();
    return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

void ContactTracker::Update(btCollisionWorld& world) {
    std::map<Key, Found> found;
    auto& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* objectA = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* objectB = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        PhysicsObject* a = PhysicsObject::From(objectA);
        PhysicsObject* b = PhysicsObject::From(objectB);
        if (!a || !b || !_system.ObjectsMayTouch(*a, *b)) continue;
        if (!objectA->checkCollideWith(objectB) || !objectB->checkCollideWith(objectA)) continue;
        PairResult result(objectA);
        world.contactPairTest(objectA, objectB, result);
        for (auto& p : result.points) {
            Collider* ca = a->ColliderAt(p.childA);
            Collider* cb = b->ColliderAt(p.childB);
            if (!ca || !cb || ca == cb) continue;
            if (!_system.LayersCollide(ca->Owner().Layer(), cb->Owner().Layer())) continue;
            Key key = MakeKey(*ca, *cb);
            bool flip = key.first != ((uint64_t(ca->Slot()) << 32) | ca->Generation());
            Found& f = found[key];
            if (!f.a) {
                f.a = flip ? cb : ca;
                f.b = flip ? ca : cb;
                f.trigger = ca->IsTrigger() || cb->IsTrigger();
            }
            ContactPoint cp;
            cp.point = FromBullet((p.onA + p.onB) * 0.5f);
            cp.normal = FromBullet(flip ? -p.normalIntoA : p.normalIntoA).Normalized();
            cp.separation = p.distance;
            cp.thisCollider = f.a;
            cp.otherCollider = f.b;
            f.contacts.push_back(cp);
        }
    }

    std::vector<Touch> ended;
    for (auto it = _touching.begin(); it != _touching.end();) {
        auto f = found.find(it->first);
        if (f != found.end() && f->second.trigger == it->second.trigger) {
            ++it;
            continue;
        }
        if (it->second.announced) ended.push_back(it->second);
        it = _touching.erase(it);
    }
    std::vector<Key> started;
    for (auto& [key, f] : found)
        if (_touching.try_emplace(key, Touch{f.a, f.b, f.trigger, false}).second) started.push_back(key);

    for (Touch& t : ended) {
        Collider* a = t.a.Get();
        Collider* b = t.b.Get();
        if (a && b) SendExit(*a, *b, t.trigger);
    }
    for (const Key& key : started) {
        auto it = _touching.find(key);
        if (it == _touching.end() || !it->second.a || !it->second.b) continue; // ended meanwhile
        it->second.announced = true;
        SendEnter(key, found[key]);
    }
}

void ContactTracker::Forget(Collider& collider) {
    std::vector<Touch> ended;
    for (auto it = _touching.begin(); it != _touching.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            if (it->second.announced) ended.push_back(it->second);
            it = _touching.erase(it);
        } else {
            ++it;
        }
    }
    for (Touch& t : ended) {
        Collider* a = t.a.Get();
        Collider* b = t.b.Get();
        if (a && b) SendExit(*a, *b, t.trigger);
    }
}

Vec3 ContactTracker::StepVelocity(const Collider& c) {
    RigidBody* body = c.AttachedRigidBody();
    return body ? body->_stepVelocity : Vec3{};
}

void ContactTracker::SendEnter(const Key& key, const Found& f) {
    Collider& a = *f.a;
    Collider& b = *f.b;
    Ref<Collider> refA(&a), refB(&b);
    if (f.trigger) {
        for (auto& target : Targets(a))
            if (Component* c = target.Get(); c && refB) ComponentCalls::TriggerEnter(*c, b);
        if (!_touching.count(key) || !refA || !refB) return;
        for (auto& target : Targets(b))
            if (Component* c = target.Get(); c && refA) ComponentCalls::TriggerEnter(*c, a);
        return;
    }
    Collision forA = MakeCollision(b);
    forA.contacts = f.contacts;
    for (auto& p : forA.contacts)
        forA.normal += p.normal;
    forA.normal = forA.normal.Normalized();
    forA.relativeVelocity = StepVelocity(b) - StepVelocity(a);
    Collision forB = MakeCollision(a);
    forB.contacts = f.contacts;
    for (auto& p : forB.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    forB.normal = -forA.normal;
    forB.relativeVelocity = -forA.relativeVelocity;
    for (auto& target : Targets(a))
        if (Component* c = target.Get(); c && refB) ComponentCalls::ContactEnter(*c, forA);
    if (!_touching.count(key) || !refA || !refB) return;
    for (auto& target : Targets(b))
        if (Component* c = target.Get(); c && refA) ComponentCalls::ContactEnter(*c, forB);
}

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
