/*
 * Mirrors registered colliders, bodies and ball joints into a Bullet world, steps it and writes
 * the resulting poses back to the scene's transforms. Adding a collider or body queues it; Sync
 * later drains the queues, then applies settings, poses and joints. Solid colliders under a
 * registered body become shapes of that body's object, while triggers and colliders without a body
 * get a collision object of their own. OnSimulate depends on its order: sync, step, write-back,
 * moves of bodies outside Bullet, contacts, sleep. Remembered change counts tell scene edits from
 * the system's own writes, so whatever writes a transform here must refresh them.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

// Signs are dropped, so (-2, 1, 1) becomes (2, 1, 1), and mirroring an axis does not by itself
// count as a new scale in the Near tests.
Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The limit applies to the squared distance, so 1e-10 means about 0.00001 units; smaller scale
// changes do not rebuild a shape.
bool Near(const Vec3& a, const Vec3& b) {
    return (a - b).SqrLength() < 1e-10f;
}

// A quaternion and its negation are the same rotation, so the dot product is taken by size: both 1
// and -1 count as equal.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Carries position and rotation but no scale. Scale reaches Bullet through the built shapes and
// the joint pivots instead.
btTransform WorldPose(const Transform& t) {
    return ToBullet(t.Position(), t.Rotation());
}

// A root has depth 0 and its child depth 1. RebuildBodyList sorts by this so that parents are
// handled before what hangs under them.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Once installed, this replaces Bullet's own group and mask test for new pairs, which is why
// AddToWorld can pass the same group and mask for everything.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsSystem& system) : system(system) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsObject::From(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsObject::From(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && system.ObjectsMayTouch(*a, *b);
    }
    const PhysicsSystem& system;
};

// Wakes the dynamic bodies whose bounds meet a box.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // upcast gives null for plain collision objects, so triggers and static colliders are
        // passed over. Activating also restarts the idle time that leads to sleep.
        if (btRigidBody::upcast(object) && !object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

} // namespace

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so
// they are built before it and have to live as long as it does.
PhysicsSystem::PhysicsSystem(World&, const PhysicsSettings& settings) : _contacts(*this) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    // Bounds of what sleeps or stands still are kept up to date where they move.
    _dynamics->setForceUpdateAllAabbs(false);
    // Installed before any object is added; pairs found earlier would have been accepted under
    // Bullet's default rule and would stay in the cache.
    _filter = std::make_unique<PairFilter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _matrix = settings.CollisionMatrix(Resources::FilePath(PhysicsSettings::ResourcePath, ".json"));
    _queriesHitTriggers = settings.queriesHitTriggers;
    SetGravity(settings.gravity);
}

// Constraints leave before the bodies they refer to. Components that outlive the system then get
// their flags and borrowed pointers cleared, so a later Remove call returns at its registered test
// instead of reaching into a destroyed world.
PhysicsSystem::~PhysicsSystem() {
    // Components unregister as their objects go, which the world does before its systems; whatever
    // is left leaves the Bullet world before it is torn down.
    for (BallJoint* j : _joints)
        if (j && j->_constraint) {
            _dynamics->removeConstraint(j->_constraint.get());
            j->_constraint.reset();
        }
    for (auto& [c, object] : _ownObjects)
        RemoveFromWorld(*object);
    for (auto& [b, object] : _bodyObjects)
        RemoveFromWorld(*object);
    for (Collider* c : _colliders)
        if (c) {
            c->_registered = false;
            c->_object = nullptr;
            c->_body = nullptr;
            c->_scanIndex = -1;
        }
    for (RigidBody* b : _bodies)
        if (b) {
            b->_registered = false;
            // Both this pointer and _object borrow from _bodyObjects, which owns the Bullet body.
            b->_bt = nullptr;
            b->_object = nullptr;
            b->_attached.clear();
        }
    for (BallJoint* j : _joints)
        if (j) j->_registered = false;
    // A flag left set would make a later Replace return early, and the collider would not be
    // placed again.
    for (auto& ref : _queuedColliders)
        if (Collider* c = ref.Get()) c->_queued = false;
    for (auto& ref : _queuedBodies)
        if (RigidBody* b = ref.Get()) b->_queued = false;
}

PhysicsSystem* PhysicsSystem::Current() {
    // There may be no current world, so callers have to allow for a null result.
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<PhysicsSystem>() : nullptr;
}

btCollisionWorld& PhysicsSystem::CollisionWorld() {
    return *_dynamics;
}

// Bodies take the new value in ApplySettings at the next Sync. That also takes them out of the
// world and adds them again, which wakes sleepers, so a body at rest reacts to changed gravity.
void PhysicsSystem::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBullet(gravity));
    for (RigidBody* b : _bodies)
        if (b) b->_settingsDirty = true;
}

// Bit b of row a is the answer: a row of binary 101 collides with layers 0 and 2. The range test
// also keeps the shift below 32, beyond which it would be undefined.
bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_matrix[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics: no layer ", a < 0 || a >= 32 ? a : b, " (layers are 0 to 31)");
        return;
    }
    // Both directions are written because ObjectsMayTouch reads only the rows of its first object.
    // Parting layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
    auto set = [&](int row, int column) {
        uint32_t& bits = _matrix[static_cast<size_t>(row)];
        bits = collide ? bits | (1u << column) : bits & ~(1u << column);
    };
    set(a, b);
    set(b, a);
    // Pairs already found stay in the broadphase; re-added objects are paired under the new matrix.
    for (auto& [c, object] : _ownObjects)
        if (object->inWorld) {
            RemoveFromWorld(*object);
            AddToWorld(*object);
        }
    for (auto& [body, object] : _bodyObjects)
        if (object->inWorld) {
            RemoveFromWorld(*object);
            AddToWorld(*object);
        }
}

// One body can hold colliders on several layers, so a pair passes as soon as any layer of one
// collides with any layer of the other. It is a test of whole objects, not of single shapes.
bool PhysicsSystem::ObjectsMayTouch(const PhysicsObject& a, const PhysicsObject& b) const {
    if (&a == &b) return false;
    // Keeps a body from meeting the triggers that ride on it, and those triggers from meeting each
    // other.
    if (a.body && a.body == b.body) return false;
    if (a.kind == PhysicsObject::Kind::Static && b.kind == PhysicsObject::Kind::Static) return false;
    // Each round clears the lowest set bit: for binary 10100 the loop visits layer 2, then layer
    // 4, then ends.
    for (uint32_t bits = a.layerBits; bits; bits &= bits - 1) {
        int layer = std::countr_zero(bits);
        if (_matrix[static_cast<size_t>(layer)] & b.layerBits) return true;
    }
    return false;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::AddCollider(Collider& c) {
    if (c._registered) return;
    c._registered = true;
    // The index is the collider's place in the list, so removal needs no search. Compact rewrites
    // it when the list closes up.
    c._index = static_cast<uint32_t>(_colliders.size());
    _colliders.push_back(&c);
    // Counts from 1 and, unlike _index, is untouched by Compact. Removal sets it back to 0.
    c._joinOrder = ++_joined;
    Replace(c);
}

uint64_t PhysicsSystem::JoinOrder(const Collider& c) const {
    return c._joinOrder;
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    if (!c._registered) return;
    // Exit calls first, while the collider still knows its body.
    _contacts.Forget(c);
    if (!c._registered) return; // an exit call took it out already
    c._registered = false;
    // The slot is emptied rather than erased, so the indices of the others stay right until
    // Compact runs at the next Sync.
    _colliders[c._index] = nullptr;
    c._joinOrder = 0;
    _holes = true;
    // A queue entry may remain. Place skips it while the collider is unregistered, and if the
    // collider is added again before then, that same entry places it.
    Detach(c);
}

// Colliders in the subtree are queued even when a nearer body holds them; FindBody then settles
// which body each one belongs to.
void PhysicsSystem::AddBody(RigidBody& b) {
    if (b._registered) return;
    b._registered = true;
    b._settingsDirty = true;
    b._index = static_cast<uint32_t>(_bodies.size());
    _bodies.push_back(&b);
    // The reshape flag makes PlaceBody build the shape after the queued colliders have attached
    // themselves.
    QueueBody(b, true);
    // Colliders on it and below now ride on it; joints on its object hold it.
    for (Collider* c : b.Owner().GetComponentsInChildren<Collider>())
        if (c->_registered) Replace(*c);
    for (BallJoint* j : b.Owner().GetComponents<BallJoint>())
        if (j->_registered && !j->_own) j->_own = &b;
    _jointsDirty = true;
}

void PhysicsSystem::RemoveBody(RigidBody& b) {
    if (!b._registered) return;
    b._registered = false;
    _bodies[b._index] = nullptr;
    _holes = true;
    // Runs while the attached list is still whole, since it clears the object pointers of the
    // solid colliders. The velocities are saved on the component, ready for a later rebuild.
    if (b._bt) DropBody(b);
    // Its colliders fall back to a parent body or become static at the next update.
    for (Collider* c : b._attached) {
        // Cleared before the collider is queued, so the later Detach does not go back to a body
        // that may be gone by then.
        c->_body = nullptr;
        if (c->_object) c->_object->body = nullptr; // a trigger riding on it, until placed again
        Replace(*c);
    }
    b._attached.clear();
    for (auto& component : b.Owner().Components())
        if (auto* j = ComponentAs<BallJoint>(component.get()); j && j->_own == &b) j->_own = nullptr;
    _jointsDirty = true;
}

void PhysicsSystem::AddJoint(BallJoint& j) {
    if (j._registered) return;
    j._registered = true;
    j._index = static_cast<uint32_t>(_joints.size());
    _joints.push_back(&j);
    // May be null when no registered body is on the object yet; AddBody fills it in when one
    // arrives.
    j._own = RegisteredBodyOn(j.Owner());
    _jointsDirty = true;
}

void PhysicsSystem::RemoveJoint(BallJoint& j) {
    if (!j._registered) return;
    // Bullet holds a raw pointer to the constraint, so it has to leave the world before it is
    // destroyed.
    if (j._constraint) _dynamics->removeConstraint(j._constraint.get());
    j._constraint.reset();
    j._a = j._b = nullptr;
    j._own = nullptr;
    // Forgetting the pivot bodies makes SyncJoints measure the pivots afresh if the joint is added
    // again.
    j._pivotOwn = j._pivotOther = nullptr;
    j._registered = false;
    _joints[j._index] = nullptr;
    _holes = true;
    _jointsDirty = true;
}

// Placement waits for the next Sync, so several changes in one frame cost one rebuild. The _queued
// flag keeps a collider from being listed twice.
void PhysicsSystem::Replace(Collider& c) {
    if (!c._registered || c._queued) return;
    c._queued = true;
    _queuedColliders.emplace_back(&c);
}

// Asks only whether the body still belongs in the Bullet world; a shape that is already built is
// kept.
void PhysicsSystem::Replace(RigidBody& b) {
    QueueBody(b, false);
}

void PhysicsSystem::QueueBody(RigidBody& b, bool reshape) {
    if (!b._registered) return;
    // Merged before the early return below, so a reshape asked for while the body is already
    // queued is not lost.
    b._shapeDirty = b._shapeDirty || reshape;
    if (b._queued) return;
    b._queued = true;
    _queuedBodies.emplace_back(&b);
}

// The same body may be listed twice. The first entry uses up its targets and the second then finds
// nothing to apply.
void PhysicsSystem::QueueMove(RigidBody& b) {
    _outsideMoves.emplace_back(&b);
}

// ---------------------------------------------------------------- placement

RigidBody* PhysicsSystem::RegisteredBodyOn(const SceneObject& object) {
    for (auto& component : object.Components())
        if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->_registered) return body;
    return nullptr;
}

// The search starts at the collider's own object and goes up, so the nearest registered body wins.
RigidBody* PhysicsSystem::FindBody(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (RigidBody* body = RegisteredBodyOn(t->Owner())) return body;
    return nullptr;
}

// Whether the collider still hangs under its body the way it was placed: the body's object that many
// parents up, and no body in between.
bool PhysicsSystem::StillUnder(const Collider& c, const RigidBody& body) const {
    const Transform* t = &c.GetTransform();
    for (int i = 0; i < c._hops; ++i) {
        t = t->Parent();
        if (!t) return false;
        // With _hops at 2, the first parent must carry no body and the second must be the body's
        // own transform. The last hop is left to the comparison below; with 0 hops only that
        // comparison runs.
        if (i + 1 < c._hops && RegisteredBodyOn(t->Owner())) return false;
    }
    return t == &body.GetTransform();
}

// Gives the shape's pose in the body's frame. Without rotation, a body at x = 10, a collider at x
// = 12 and a shape offset of 1 give x = 3.
btTransform PhysicsSystem::ChildPose(const Transform& bodyTransform, const Collider& c, const Vec3& offset,
                                     const Quat& rotation) const {
    btTransform relative = WorldPose(bodyTransform).inverse() * WorldPose(c.GetTransform());
    return relative * ToBullet(offset, rotation);
}

// Leaves out the shape's offset, because BuildOwnObject already puts that into the object's shape.
btTransform PhysicsSystem::TriggerLocal(const RigidBody& body, const Collider& c) const {
    return WorldPose(body.GetTransform()).inverse() * WorldPose(c.GetTransform());
}

void PhysicsSystem::Place() {
    // Colliders first: they tell their bodies which shapes to build.
    for (size_t i = 0; i < _queuedColliders.size(); ++i) {
        Collider* c = _queuedColliders[i].Get();
        if (!c) continue;
        // Cleared before placing, so the collider can be queued again from here on.
        c->_queued = false;
        if (c->_registered) PlaceCollider(*c);
    }
    _queuedColliders.clear();
    for (size_t i = 0; i < _queuedBodies.size(); ++i) {
        RigidBody* b = _queuedBodies[i].Get();
        if (!b) continue;
        b->_queued = false;
        if (b->_registered) PlaceBody(*b);
    }
    _queuedBodies.clear();
}

// Undoes a placement, whichever kind it was, and leaves the collider without body or object. Used
// both for removal and as the first half of placing anew.
void PhysicsSystem::Detach(Collider& c) {
    if (RigidBody* old = c._body) {
        auto& list = old->_attached;
        if (auto it = std::find(list.begin(), list.end(), &c); it != list.end()) list.erase(it);
        if (PhysicsObject* o = c._object; o && o->kind == PhysicsObject::Kind::Body) {
            // The entry is nulled rather than erased: the other colliders' _child numbers index
            // this list and the shapes beside it, and must hold until the rebuild.
            std::replace(o->colliders.begin(), o->colliders.end(), &c, static_cast<Collider*>(nullptr));
            QueueBody(*old, true); // the compound is rebuilt without it
        }
    }
    DestroyOwnObject(c);
    c._object = nullptr;
    c._body = nullptr;
    // Without an object the collider is not scanned, so this takes it off the list.
    UpdateScan(c);
}

void PhysicsSystem::PlaceCollider(Collider& c) {
    RigidBody* body = FindBody(c);
    Detach(c);
    Transform& t = c.GetTransform();
    c._body = body;
    // Counts the parents between collider and body: 0 on the same object, 1 for a direct child.
    // StillUnder and UpdateScan depend on it.
    c._hops = 0;
    if (body)
        for (const Transform* p = &t; p && p != &body->GetTransform(); p = p->Parent())
            ++c._hops;
    c._seenChange = t.ChangeCount();
    c._seenLayer = c.Owner().Layer();
    c._builtScale = AbsScale(t);
    if (body) body->_attached.push_back(&c);
    // A solid collider has no object until BuildBody runs. That follows in the same Place, since
    // WantsWorld holds for any body with a solid collider.
    if (body && !c._isTrigger)
        QueueBody(*body, true);
    else
        BuildOwnObject(c);
}

// A kinematic body with nothing but triggers stays out of Bullet unless a joint needs it as an
// anchor. Its triggers then follow their own transforms and its moves go through
// ApplyOutsideMoves.
bool PhysicsSystem::WantsWorld(const RigidBody& b) const {
    if (!b._isKinematic || b._anchor) return true;
    for (const Collider* c : b._attached)
        if (!c->_isTrigger) return true;
    return false;
}

void PhysicsSystem::PlaceBody(RigidBody& b) {
    if (!WantsWorld(b)) {
        if (b._bt) DropBody(b);
    } else if (!b._bt || b._shapeDirty) {
        BuildBody(b);
    }
    // Can be cleared even when nothing was built: a body outside the Bullet world has no _bt, so
    // it is built in full when it is next wanted.
    b._shapeDirty = false;
}

// Makes the Bullet body on the first call and later only replaces its shape, so velocity, pose and
// constraints survive a change of colliders.
void PhysicsSystem::BuildBody(RigidBody& b) {
    Transform& t = b.GetTransform();
    auto& slot = _bodyObjects[&b];
    bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<PhysicsObject>();
        slot->kind = PhysicsObject::Kind::Body;
        slot->body = &b;
        slot->compound = std::make_unique<btCompoundShape>();
        // No motion state is given; poses are set directly and read back in WriteBack.
        btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, slot->compound.get());
        slot->object = std::make_unique<btRigidBody>(info);
        slot->object->setUserPointer(slot.get());
        b._object = slot.get();
        b._bt = static_cast<btRigidBody*>(slot->object.get());
    }
    PhysicsObject& o = *slot;
    RemoveFromWorld(o);

    std::vector<Collider*> solid;
    for (Collider* c : b._attached)
        if (!c->_isTrigger) solid.push_back(c);
    // Registration order makes the child order independent of the order in which colliders were
    // attached. Compact keeps that order.
    std::sort(solid.begin(), solid.end(),
              [](const Collider* x, const Collider* y) { return x->_index < y->_index; });
    std::vector<BuiltShape> shapes;
    std::vector<btTransform> poses;
    for (size_t i = 0; i < solid.size(); ++i) {
        Collider& c = *solid[i];
        c._object = &o;
        // The same position is used in the sorted list, the shapes and the poses, so _child finds
        // all three.
        c._child = static_cast<int>(i);
        c._builtScale = AbsScale(c.GetTransform());
        c._seenChange = c.GetTransform().ChangeCount();
        c._seenLayer = c.Owner().Layer();
        shapes.push_back(c.MakeShape(c._builtScale));
        poses.push_back(ChildPose(t, c, shapes.back().offset, shapes.back().rotation));
    }
    o.colliders = std::move(solid);
    o.BuildShape(std::move(shapes), poses);
    for (Collider* c : o.colliders)
        UpdateScan(*c);

    // A rebuilt body skips this and keeps its old change count, so a transform edit still waiting
    // is seen by SyncBody.
    if (fresh) {
        btTransform pose = WorldPose(t);
        b._bt->setWorldTransform(pose);
        b._bt->setInterpolationWorldTransform(pose);
        // Restores what DropBody saved if the body has been in the Bullet world before.
        b._bt->setLinearVelocity(ToBullet(b._velocity));
        b._bt->setAngularVelocity(ToBullet(b._angularVelocity));
        b._seenChange = t.ChangeCount();
        b._seenLayer = b.Owner().Layer();
        b._seenParent = t.Parent();
        b._depth = Depth(t);
        _bodyListDirty = true;
        _jointsDirty = true;
        // Its triggers ride on it from now on.
        for (Collider* c : b._attached)
            if (c->_object && c->_object->kind == PhysicsObject::Kind::BodyTrigger) UpdateScan(*c);
    }
    b._settingsDirty = true; // mass properties follow the new shape
    AddToWorld(o);
}

// Expects b._bt to be set; callers test it first. Constraints go first because they refer to the
// Bullet body that is destroyed here.
void PhysicsSystem::DropBody(RigidBody& b) {
    DropConstraints(*b._bt);
    b._velocity = FromBullet(b._bt->getLinearVelocity());
    b._angularVelocity = FromBullet(b._bt->getAngularVelocity());
    for (Collider* c : b._attached)
        if (c->_object == b._object) c->_object = nullptr;
    auto it = _bodyObjects.find(&b);
    if (it != _bodyObjects.end()) {
        RemoveFromWorld(*it->second);
        _bodyObjects.erase(it);
    }
    // Has to be null before the UpdateScan calls below, which read it to decide that the triggers
    // need watching again.
    b._bt = nullptr;
    b._object = nullptr;
    _bodyListDirty = true;
    _jointsDirty = true;
    for (Collider* c : b._attached)
        UpdateScan(*c); // triggers now follow their own transforms
}

void PhysicsSystem::BuildOwnObject(Collider& c) {
    DestroyOwnObject(c);
    auto o = std::make_unique<PhysicsObject>();
    // A trigger under a body rides on it and is kinematic; everything else that comes here is
    // static. CF_NO_CONTACT_RESPONSE lets a trigger report overlaps without pushing anything.
    o->kind = c._body ? PhysicsObject::Kind::BodyTrigger : PhysicsObject::Kind::Static;
    o->body = c._body;
    o->colliders = {&c};
    o->object = std::make_unique<btCollisionObject>();
    o->object->setUserPointer(o.get());
    int flags = o->kind == PhysicsObject::Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                       : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->object->setCollisionFlags(flags);
    // Asleep like a static body in Bullet: pairs with sleeping bodies are not tested again.
    o->object->setActivationState(ISLAND_SLEEPING);
    c._object = o.get();
    c._child = 0;
    // The shape's offset goes into the object's shape, so the object's world pose is that of the
    // collider's transform itself.
    BuiltShape shape = c.MakeShape(c._builtScale);
    btTransform pose = ToBullet(shape.offset, shape.rotation);
    std::vector<BuiltShape> shapes;
    shapes.push_back(std::move(shape));
    o->BuildShape(std::move(shapes), {pose});
    if (c._body) {
        o->local = TriggerLocal(*c._body, c);
        // Placed from the body's Bullet pose when there is one, in the same way FollowBody will
        // move it later.
        o->object->setWorldTransform(c._body->_bt ? c._body->_bt->getWorldTransform() * o->local
                                                  : WorldPose(c.GetTransform()));
    } else {
        o->object->setWorldTransform(WorldPose(c.GetTransform()));
    }
    PhysicsObject& ref = *o;
    _ownObjects[&c] = std::move(o);
    AddToWorld(ref);
    if (ref.kind == PhysicsObject::Kind::Static && !c._isTrigger) WakeAround(*ref.object);
    UpdateScan(c);
}

// Does nothing for a collider without an object of its own, so Detach and BuildOwnObject can call
// it unconditionally.
void PhysicsSystem::DestroyOwnObject(const Collider& c) {
    auto it = _ownObjects.find(&c);
    if (it == _ownObjects.end()) return;
    PhysicsObject& o = *it->second;
    // What rested on a solid static collider falls when it goes.
    if (o.kind == PhysicsObject::Kind::Static && !o.trigger && o.inWorld) WakeAround(*o.object);
    RemoveFromWorld(o);
    _ownObjects.erase(it);
}

void PhysicsSystem::AddToWorld(PhysicsObject& o) {
    if (o.inWorld) return;
    if (o.kind == PhysicsObject::Kind::Body) {
        auto* body = static_cast<btRigidBody*>(o.object.get());
        // Group 1 and mask -1 shut nothing out; the pair filter decides by layers.
        _dynamics->addRigidBody(body, 1, -1);
        // Its pairs are found again from scratch, so none of them may be asleep.
        body->activate(true);
    } else {
        _dynamics->addCollisionObject(o.object.get(), 1, -1);
        AwakeForStep(o);
    }
    o.inWorld = true;
}

void PhysicsSystem::RemoveFromWorld(PhysicsObject& o) {
    if (!o.inWorld) return;
    if (o.kind == PhysicsObject::Kind::Body)
        _dynamics->removeRigidBody(static_cast<btRigidBody*>(o.object.get()));
    else
        _dynamics->removeCollisionObject(o.object.get());
    o.inWorld = false;
}

// The scan list holds colliders whose own transform must be watched. A solid collider on the
// body's own object shares the body's transform and needs no watching, nor does such a trigger
// once the body is in Bullet.
void PhysicsSystem::UpdateScan(Collider& c) {
    bool scan = false;
    if (PhysicsObject* o = c._object) {
        if (o->kind == PhysicsObject::Kind::Body)
            scan = c._hops > 0;
        else
            scan = !c._body || !c._body->_bt || c._hops > 0;
    }
    if (scan == (c._scanIndex >= 0)) return;
    if (scan) {
        c._scanIndex = static_cast<int>(_scanned.size());
        _scanned.push_back(&c);
        return;
    }
    // The last entry fills the gap: taking A from A, B, C leaves C, B. If the collider is itself
    // the last, its index is written once more here, so setting it to -1 must come at the end.
    Collider* last = _scanned.back();
    _scanned[static_cast<size_t>(c._scanIndex)] = last;
    last->_scanIndex = c._scanIndex;
    _scanned.pop_back();
    c._scanIndex = -1;
}

// Closes the gaps in place and keeps the order: A, null, C becomes A, C, with C's index going from
// 2 to 1.
void PhysicsSystem::Compact() {
    _holes = false;
    auto compact = [](auto& list) {
        uint32_t n = 0;
        for (auto* item : list)
            if (item) {
                item->_index = n;
                list[n++] = item;
            }
        list.resize(n);
    };
    compact(_colliders);
    compact(_bodies);
    compact(_joints);
}

void PhysicsSystem::RebuildBodyList() {
    _bodyListDirty = false;
    _worldBodies.clear();
    for (RigidBody* b : _bodies)
        if (b && b->_bt) _worldBodies.push_back(b);
    // Parents come before children, so WriteBack moves a parent first and the child's own pose,
    // written later, stands. Equal depths keep registration order.
    std::stable_sort(_worldBodies.begin(), _worldBodies.end(),
                     [](const RigidBody* a, const RigidBody* b) { return a->_depth < b->_depth; });
    _nestedBodies.clear();
    std::unordered_set<const Transform*> holders;
    for (RigidBody* b : _worldBodies)
        holders.insert(&b->GetTransform());
    // A body is nested if any ancestor, not just the direct parent, carries a body in the Bullet
    // world.
    for (RigidBody* b : _worldBodies)
        for (const Transform* p = b->GetTransform().Parent(); p; p = p->Parent())
            if (holders.count(p)) {
                _nestedBodies.push_back(b);
                break;
            }
}

// ---------------------------------------------------------------- joints

// A kinematic body without colliders belongs in the Bullet world only to hold a dynamic body.
void PhysicsSystem::UpdateAnchors() {
    // The marks are worked out anew from the joints. Comparing them with the previous ones shows
    // which bodies to queue: those that lost the mark may leave Bullet, and new ones without a
    // Bullet body need one.
    std::vector<Ref<RigidBody>> previous;
    previous.swap(_anchors);
    for (auto& ref : previous)
        if (RigidBody* b = ref.Get()) b->_anchor = false;
    for (BallJoint* j : _joints) {
        if (!j) continue;
        RigidBody* own = j->_own;
        RigidBody* other = j->_connectedBody.Get();
        if (!own || !other || !own->_registered || !other->_registered || own == other) continue;
        // Two dynamic bodies are in the Bullet world anyway, and two kinematic ones give the joint
        // nothing to hold.
        if (own->_isKinematic == other->_isKinematic) continue;
        RigidBody* holder = own->_isKinematic ? own : other;
        if (!holder->_anchor) {
            holder->_anchor = true;
            _anchors.emplace_back(holder);
        }
    }
    for (auto& ref : previous)
        if (RigidBody* b = ref.Get(); b && !b->_anchor) QueueBody(*b, false);
    for (auto& ref : _anchors)
        if (RigidBody* b = ref.Get(); b && !b->_bt) QueueBody(*b, false);
}

void PhysicsSystem::SyncJoints() {
    _jointsDirty = false;
    for (BallJoint* j : _joints) {
        if (!j) continue;
        RigidBody* own = j->_own;
        RigidBody* other = j->_connectedBody.Get();
        bool joined = own && other && own->_registered && other->_registered;
        if (joined && (j->_pivotOwn != own || j->_pivotOther != other)) {
            // The pivot is the anchor on this body, where the connected body is when the two are first
            // joined; a pose taken later (a ragdoll switched on) does not move it.
            Transform& t = own->GetTransform();
            // Bullet poses have no scale, so it goes into the pivot: an anchor of (0, 1, 0) at
            // scale 2 becomes (0, 2, 0).
            j->_pivotInA = ToBullet(Vec3::Scale(j->Anchor(), t.LossyScale()));
            // Takes the pivot to world space and into the other body's frame. Unrotated, with own
            // at x = 0, pivot at 1 and the other at x = 3, the result is -2.
            j->_pivotInB = WorldPose(other->GetTransform()).inverse() * (WorldPose(t) * j->_pivotInA);
            j->_pivotOwn = own;
            j->_pivotOther = other;
        }
        btRigidBody* a = own && own->_registered ? own->_bt : nullptr;
        btRigidBody* b = other && other->_registered ? other->_bt : nullptr;
        // Two kinematic bodies: nothing for the joint to hold.
        bool holds = a && b && a != b && !(own->_isKinematic && other->_isKinematic);
        // A constraint is bound to two particular Bullet bodies, so it is made again when either
        // was dropped and rebuilt, even if the components are the same.
        if (j->_constraint && (!holds || j->_a != a || j->_b != b)) {
            _dynamics->removeConstraint(j->_constraint.get());
            j->_constraint.reset();
        }
        j->_a = a;
        j->_b = b;
        if (j->_constraint || !holds) continue;
        j->_constraint = std::make_unique<btPoint2PointConstraint>(*a, *b, j->_pivotInA, j->_pivotInB);
        j->_constraint->setUserConstraintPtr(j);
        // With true, the joined bodies do not collide with each other. Bullet also lists a
        // constraint on its bodies only in this case, and DropConstraints finds them through that
        // list.
        _dynamics->addConstraint(j->_constraint.get(), true);
    }
}

void PhysicsSystem::DropConstraints(btRigidBody& body) {
    // removeConstraint also takes the constraint off the body's list, so the count falls each
    // round. It must run before the joint's reset, which destroys the constraint.
    while (body.getNumConstraintRefs() > 0) {
        btTypedConstraint* constraint = body.getConstraintRef(body.getNumConstraintRefs() - 1);
        auto* j = static_cast<BallJoint*>(constraint->getUserConstraintPtr());
        _dynamics->removeConstraint(constraint);
        if (j && j->_constraint.get() == constraint) {
            j->_constraint.reset();
            j->_a = j->_b = nullptr;
        }
    }
}

// ---------------------------------------------------------------- per step

void PhysicsSystem::SyncTransforms() {
    // Brings scene edits into Bullet between steps, for example ahead of a query. Targets set for
    // the step stay pending.
    Sync(false);
}

void PhysicsSystem::DetectChanges() {
    // Compares change counts and layers with those last seen and queues what needs building again.
    // Poses are left to SyncBody and SyncOwnObject.
    for (RigidBody* b : _worldBodies) {
        Transform& t = b->GetTransform();
        int layer = b->Owner().Layer();
        bool moved = t.ChangeCount() != b->_seenChange;
        if (!moved && layer == b->_seenLayer) continue;
        if (moved && t.Parent() != b->_seenParent) {
            b->_seenParent = t.Parent();
            b->_depth = Depth(t);
            _bodyListDirty = true;
        }
        // Its own colliders share its transform; a body's scale reaches them.
        Vec3 scale = moved ? AbsScale(t) : Vec3{};
        for (Collider* c : b->_attached)
            if (c->_hops == 0 && (layer != c->_seenLayer || (moved && !Near(scale, c->_builtScale))))
                Replace(*c);
        // The change count is deliberately left alone here: SyncBody still has to see the move.
        b->_seenLayer = layer;
    }
    for (size_t i = 0; i < _scanned.size(); ++i) {
        Collider& c = *_scanned[i];
        if (c.Owner().Layer() != c._seenLayer) {
            Replace(c);
            continue;
        }
        if (c.GetTransform().ChangeCount() == c._seenChange) continue;
        // Moved: possibly under another body now, or rescaled.
        bool elsewhere = c._body ? !StillUnder(c, *c._body) : FindBody(c) != nullptr;
        if (elsewhere || !Near(AbsScale(c.GetTransform()), c._builtScale)) {
            Replace(c);
            continue;
        }
        if (c._object && c._object->kind == PhysicsObject::Kind::Body) UpdateChild(c);
    }
}

// A child collider of a body moved within it.
void PhysicsSystem::UpdateChild(Collider& c) {
    // A collider carried along by its body has a new change count but the same relative pose. The
    // count is noted and the pose test below ends the work there.
    c._seenChange = c.GetTransform().ChangeCount();
    PhysicsObject& o = *c._object;
    const BuiltShape& shape = o.shapes[static_cast<size_t>(c._child)];
    btTransform pose = ChildPose(c._body->GetTransform(), c, shape.offset, shape.rotation);
    if (SamePose(pose, o.ChildTransform(c._child))) return;
    if (!o.SetChildTransform(c._child, pose)) {
        // A lone shape that now sits off the body's origin needs a compound.
        Replace(c);
        return;
    }
    // Bullet is told not to refresh all bounds, so a changed shape has to update its own.
    if (o.inWorld) _dynamics->updateSingleAabb(o.object.get());
}

// Each stage relies on the one before: lists are made whole, changes are detected, queues are
// placed, then bodies are synced and joints made between finished bodies. Placing can build or
// drop bodies, hence the second round of list upkeep.
void PhysicsSystem::Sync(bool forStep) {
    // Removals since the last update left holes; the lists are whole before anything reads them.
    if (_holes) Compact();
    if (_bodyListDirty) RebuildBodyList();
    DetectChanges();
    if (!_queuedColliders.empty() || !_queuedBodies.empty()) Place();
    if (_jointsDirty) {
        UpdateAnchors();
        // Anchors can bring in bodies that had no place in Bullet before, and these must exist
        // before the joints are made.
        if (!_queuedBodies.empty()) Place();
    }
    if (_holes) Compact();
    if (_bodyListDirty) RebuildBodyList();
    for (RigidBody* b : _worldBodies) {
        if (b->_settingsDirty) ApplyBodySettings(*b);
        SyncBody(*b, forStep);
    }
    if (_jointsDirty) SyncJoints();
    for (size_t i = 0; i < _scanned.size(); ++i)
        if (_scanned[i]->_object->kind != PhysicsObject::Kind::Body) SyncOwnObject(*_scanned[i]);
}

void PhysicsSystem::ApplyBodySettings(RigidBody& b) {
    // Bullet wants a body out of the world while its kind and mass change.
    RemoveFromWorld(*b._object);
    b.ApplySettings(_gravity);
    AddToWorld(*b._object);
    // These forces waited until the body was in the Bullet world with its settings applied. The
    // list is swapped out first, so it cannot change while it is walked.
    std::vector<RigidBody::PendingForce> pending;
    pending.swap(b._pending);
    for (auto& f : pending)
        b.ApplyNow(f);
}

void PhysicsSystem::SyncBody(RigidBody& b, bool forStep) {
    Transform& t = b.GetTransform();
    btRigidBody& bt = *b._bt;
    // Holds the velocity from before the step. For a kinematic body WriteBack replaces it with the
    // one Bullet works out during the step.
    if (forStep) b._stepVelocity = FromBullet(bt.getLinearVelocity());
    bool moved = false;
    if (t.ChangeCount() != b._seenChange) {
        btTransform pose = WorldPose(t);
        // A teleport, so it carries no velocity into the step (MovePosition is the way to travel).
        bt.setWorldTransform(pose);
        bt.setInterpolationWorldTransform(pose);
        bt.activate(true);
        b._seenChange = t.ChangeCount();
        moved = true;
    }
    if (forStep && (b._movePosition || b._moveRotation)) {
        // Starts from the current pose, so a move that sets only position or only rotation keeps
        // the other part.
        btTransform target = bt.getWorldTransform();
        if (b._movePosition) target.setOrigin(ToBullet(*b._movePosition));
        if (b._moveRotation) target.setRotation(ToBullet(*b._moveRotation));
        bt.setWorldTransform(target);
        // For a kinematic body the old interpolation pose stays behind, and Bullet takes the
        // velocity from the gap: 0.1 m in a 0.02 s step gives 5 m/s. A dynamic body gains no
        // velocity from the jump.
        if (!b._isKinematic) bt.setInterpolationWorldTransform(target);
        bt.activate(true);
        b._movePosition.reset();
        b._moveRotation.reset();
        b._moved = true;
        moved = true;
    }
    if (moved) _dynamics->updateSingleAabb(&bt);
    // Triggers ride on the body wherever the last step or this update put it.
    if (moved || (bt.isActive() && b._followed != _steps)) {
        FollowBody(b);
        b._followed = _steps;
    }
}

void PhysicsSystem::FollowBody(RigidBody& b) {
    for (Collider* c : b._attached) {
        PhysicsObject* o = c->_object;
        // Solid colliders are part of the body's own shape and move with it.
        if (!o || o->kind != PhysicsObject::Kind::BodyTrigger) continue;
        o->object->setWorldTransform(b._bt->getWorldTransform() * o->local);
        _dynamics->updateSingleAabb(o->object.get());
        AwakeForStep(*o);
    }
}

void PhysicsSystem::SyncOwnObject(Collider& c) {
    Transform& t = c.GetTransform();
    // Handles static colliders and the triggers that do not sit on their body's own object; an
    // unchanged transform costs just this comparison.
    if (t.ChangeCount() == c._seenChange) return;
    c._seenChange = t.ChangeCount();
    PhysicsObject& o = *c._object;
    btTransform pose = WorldPose(t);
    if (c._body && c._body->_bt) {
        // The trigger itself moved relative to its body, so the stored offset is measured again
        // before it is applied to the body's Bullet pose.
        o.local = TriggerLocal(*c._body, c);
        pose = c._body->_bt->getWorldTransform() * o.local;
    }
    bool solidStatic = o.kind == PhysicsObject::Kind::Static && !c._isTrigger;
    if (solidStatic) WakeAround(*o.object); // what rested on it where it was
    o.object->setWorldTransform(pose);
    _dynamics->updateSingleAabb(o.object.get());
    if (solidStatic) WakeAround(*o.object); // and what it meets where it is now
    AwakeForStep(o);
}

// Bullet skips pairs in which both sides sleep, so an object that moved or was just added is made
// active until SleepAgain. One that is already active is not listed twice.
void PhysicsSystem::AwakeForStep(PhysicsObject& o) {
    if (o.object->isActive() || o.colliders.empty() || !o.colliders.front()) return;
    o.object->forceActivationState(ACTIVE_TAG);
    _awake.emplace_back(o.colliders.front());
}

void PhysicsSystem::SleepAgain() {
    // The collider may have been removed or placed anew since it was listed. Objects of kind Body
    // are passed over because Bullet manages their sleep.
    for (auto& ref : _awake)
        if (Collider* c = ref.Get(); c && c->_object && c->_object->kind != PhysicsObject::Kind::Body)
            c->_object->object->forceActivationState(ISLAND_SLEEPING);
    _awake.clear();
}

void PhysicsSystem::WakeBodies(const btVector3& min, const btVector3& max) {
    WakeCallback wake;
    _broadphase->aabbTest(min, max, wake);
}

// Works on bounds, not exact shapes, so a body close by may wake without touching the object.
void PhysicsSystem::WakeAround(btCollisionObject& object) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // Bodies resting on it touch it within Bullet's contact margin.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeBodies(min - margin, max + margin);
}

void PhysicsSystem::OnWorldEnd() {
    // Bullet searches every pair for each object it removes; with none left, each removal is cheap.
    struct RemoveAll final : btOverlapCallback {
        // Returning true tells Bullet to delete the pair.
        bool processOverlap(btBroadphasePair&) override { return true; }
    } removeAll;
    _dynamics->getPairCache()->processAllOverlappingPairs(&removeAll, _dispatcher.get());
}

void PhysicsSystem::OnSimulate(float step) {
    Sync(true);
    // With 0 as the maximum of substeps, Bullet takes one step of exactly this length and leaves
    // no remainder over for the next call.
    _dynamics->stepSimulation(step, 0, step);
    // Makes every _followed mark stale, so triggers on active bodies catch up at the next Sync.
    ++_steps;
    // Runs before the contacts are read, so the transforms already show this step's result by
    // then.
    WriteBack();
    ApplyOutsideMoves();
    _contacts.Update(*_dispatcher);
    // Moved static colliders and triggers count as awake until their pairs are read.
    SleepAgain();
}

void PhysicsSystem::WriteBack() {
    for (RigidBody* b : _worldBodies) {
        if (b->_isKinematic) b->_stepVelocity = FromBullet(b->_bt->getLinearVelocity());
        // A kinematic body is led by its transform, so it is written only after a MovePosition or
        // MoveRotation. A dynamic one is written while awake, or when it was moved and fell asleep
        // in the same step.
        bool write = b->_isKinematic ? b->_moved : (b->_bt->isActive() || b->_moved);
        b->_moved = false;
        if (!write) continue;
        const btTransform& pose = b->_bt->getWorldTransform();
        Transform& t = b->GetTransform();
        // Only what changed is written: every write dirties the whole subtree of the transform.
        Vec3 p = FromBullet(pose.getOrigin());
        Quat q = FromBullet(pose.getRotation()).Normalized();
        Quat r = t.Rotation();
        // Compared exactly, not within a tolerance, so even slow drift reaches the transform.
        bool samePosition = p == t.Position();
        bool sameRotation = q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w;
        if (!samePosition && !sameRotation)
            t.SetPositionAndRotation(p, q);
        else if (!samePosition)
            t.SetPosition(p);
        else if (!sameRotation)
            t.SetRotation(q);
        // What moved with it is now where the physics world has it.
        b->_seenChange = t.ChangeCount();
        for (Collider* c : b->_attached)
            if (c->_hops > 0) c->_seenChange = c->GetTransform().ChangeCount();
    }
    // Bodies under a body that moved were carried along, and stay where the physics world has them.
    for (RigidBody* b : _nestedBodies) {
        // The parent's write raised this count too, even for a sleeping body that was not written
        // itself.
        b->_seenChange = b->GetTransform().ChangeCount();
        for (Collider* c : b->_attached)
            if (c->_hops > 0) c->_seenChange = c->GetTransform().ChangeCount();
    }
}

void PhysicsSystem::ApplyOutsideMoves() {
    for (auto& ref : _outsideMoves) {
        RigidBody* b = ref.Get();
        // A body that has joined the Bullet world since it was queued keeps its targets, and
        // SyncBody applies them in the next step.
        if (!b || b->_bt || !b->_registered) continue;
        Transform& t = b->GetTransform();
        if (b->_movePosition && b->_moveRotation)
            t.SetPositionAndRotation(*b->_movePosition, *b->_moveRotation);
        else if (b->_movePosition)
            t.SetPosition(*b->_movePosition);
        else if (b->_moveRotation)
            t.SetRotation(*b->_moveRotation);
        b->_movePosition.reset();
        b->_moveRotation.reset();
    }
    _outsideMoves.clear();
}

} // namespace engine
