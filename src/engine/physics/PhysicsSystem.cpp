#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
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

namespace engine {

namespace {

Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool Near(const Vec3& a, const Vec3& b) {
    return (a - b).SqrLength() < 1e-10f;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

btTransform WorldPose(const Transform& t) {
    return ToBullet(t.Position(), t.Rotation());
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsSystem& system) : system(system) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsObject::From(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsObject::From(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && system.ObjectsMayTouch(*a, *b);
    }
    const PhysicsSystem& system;
};

} // namespace

PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings)
    : _world(world), _contacts(*this) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _filter = std::make_unique<PairFilter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _matrix = settings.CollisionMatrix("assets/" + std::string(PhysicsSettings::ResourcePath) + ".json");
    _queriesHitTriggers = settings.queriesHitTriggers;
    SetGravity(settings.gravity);
}

PhysicsSystem::~PhysicsSystem() {
    // Components unregister as their objects go, which the world does before its systems; whatever
    // is left leaves the Bullet world before it is torn down.
    for (BallJoint* j : _joints)
        if (j->_constraint) {
            _dynamics->removeConstraint(j->_constraint.get());
            j->_constraint.reset();
        }
    for (auto& [c, object] : _ownObjects)
        RemoveFromWorld(*object);
    for (auto& [b, object] : _bodyObjects)
        RemoveFromWorld(*object);
    for (Collider* c : _colliders) {
        c->_registered = false;
        c->_object = nullptr;
        c->_body = nullptr;
    }
    for (RigidBody* b : _bodies) {
        b->_registered = false;
        b->_bt = nullptr;
        b->_object = nullptr;
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<PhysicsSystem>() : nullptr;
}

btCollisionWorld& PhysicsSystem::CollisionWorld() {
    return *_dynamics;
}

void PhysicsSystem::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBullet(gravity));
    for (RigidBody* b : _bodies)
        b->_settingsDirty = true;
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_matrix[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics: no layer ", a < 0 || a >= 32 ? a : b, " (layers are 0 to 31)");
        return;
    }
    auto set = [&](int row, int column) {
        uint32_t& bits = _matrix[static_cast<size_t>(row)];
        bits = collide ? bits | (1u << column) : bits & ~(1u << column);
    };
    set(a, b);
    set(b, a);
    // Pairs already found stay in the broadphase; the tracker and the re-added objects drop them.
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

bool PhysicsSystem::ObjectsMayTouch(const PhysicsObject& a, const PhysicsObject& b) const {
    if (&a == &b) return false;
    if (a.body && a.body == b.body) return false;
    if (a.kind == PhysicsObject::Kind::Static && b.kind == PhysicsObject::Kind::Static) return false;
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
    c._shapeDirty = true;
    c._seenChange = ~0u;
    _colliders.push_back(&c);
    _structureDirty = true;
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    if (!c._registered) return;
    c._registered = false;
    // Exit calls first, while the collider still knows its body.
    _contacts.Forget(c);
    std::erase(_colliders, &c);
    // Part of a body's compound: the compound is rebuilt without it at the next update.
    if (PhysicsObject* o = c._object; o && o->kind == PhysicsObject::Kind::Body)
        std::replace(o->colliders.begin(), o->colliders.end(), &c, static_cast<Collider*>(nullptr));
    DestroyOwnObject(c);
    c._object = nullptr;
    c._body = nullptr;
    _structureDirty = true;
}

void PhysicsSystem::AddBody(RigidBody& b) {
    if (b._registered) return;
    b._registered = true;
    b._settingsDirty = true;
    b._seenChange = ~0u;
    _bodies.push_back(&b);
    _structureDirty = true;
}

void PhysicsSystem::RemoveBody(RigidBody& b) {
    if (!b._registered) return;
    b._registered = false;
    std::erase(_bodies, &b);
    RemoveJointsOf(b);
    if (b._bt) {
        b._velocity = FromBullet(b._bt->getLinearVelocity());
        b._angularVelocity = FromBullet(b._bt->getAngularVelocity());
    }
    // Its colliders fall back to a parent body or become static at the next update.
    for (Collider* c : _colliders)
        if (c->_body == &b) {
            c->_body = nullptr;
            if (c->_object == b._object) c->_object = nullptr;
            c->_shapeDirty = true;
        }
    for (auto& [c, object] : _ownObjects)
        if (object->body == &b) object->body = nullptr;
    auto it = _bodyObjects.find(&b);
    if (it != _bodyObjects.end()) {
        RemoveFromWorld(*it->second);
        _bodyObjects.erase(it);
    }
    b._bt = nullptr;
    b._object = nullptr;
    _structureDirty = true;
}

void PhysicsSystem::AddJoint(BallJoint& j) {
    if (std::find(_joints.begin(), _joints.end(), &j) == _joints.end()) _joints.push_back(&j);
}

void PhysicsSystem::RemoveJoint(BallJoint& j) {
    if (j._constraint) _dynamics->removeConstraint(j._constraint.get());
    j._constraint.reset();
    j._a = j._b = nullptr;
    std::erase(_joints, &j);
}

void PhysicsSystem::RemoveJointsOf(const RigidBody& b) {
    for (BallJoint* j : _joints)
        if (j->_constraint && (j->_a == b._bt || j->_b == b._bt)) {
            _dynamics->removeConstraint(j->_constraint.get());
            j->_constraint.reset();
            j->_a = j->_b = nullptr;
        }
}

void PhysicsSystem::AddToWorld(PhysicsObject& o) {
    if (o.inWorld) return;
    if (o.kind == PhysicsObject::Kind::Body)
        _dynamics->addRigidBody(static_cast<btRigidBody*>(o.object.get()), 1, -1);
    else
        _dynamics->addCollisionObject(o.object.get(), 1, -1);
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

// ---------------------------------------------------------------- structure

RigidBody* PhysicsSystem::FindBody(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (auto& component : t->Owner().Components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->_registered)
                return body;
    return nullptr;
}

btTransform PhysicsSystem::ChildPose(const Transform& bodyTransform, const Collider& c, const Vec3& offset,
                                     const Quat& rotation) const {
    btTransform relative = WorldPose(bodyTransform).inverse() * WorldPose(c.GetTransform());
    return relative * ToBullet(offset, rotation);
}

void PhysicsSystem::RebuildStructure() {
    _structureDirty = false;
    for (Collider* c : _colliders) {
        RigidBody* body = FindBody(*c);
        if (body != c->_body) {
            c->_body = body;
            c->_shapeDirty = true;
        }
    }
    for (RigidBody* b : _bodies) {
        std::vector<Collider*> solid;
        bool dirty = !b->_object;
        for (Collider* c : _colliders)
            if (c->_body == b && !c->_isTrigger) {
                solid.push_back(c);
                dirty = dirty || c->_shapeDirty;
            }
        dirty = dirty || b->_object->colliders != solid;
        if (dirty) BuildBody(*b, std::move(solid));
    }
    for (Collider* c : _colliders) {
        if (c->_body && !c->_isTrigger) {
            DestroyOwnObject(*c);
            continue;
        }
        auto it = _ownObjects.find(c);
        auto kind = c->_body ? PhysicsObject::Kind::BodyTrigger : PhysicsObject::Kind::Static;
        if (it == _ownObjects.end() || c->_shapeDirty || it->second->kind != kind ||
            it->second->body != c->_body)
            BuildOwnObject(*c);
    }
    for (Collider* c : _colliders)
        c->_shapeDirty = false;
    for (RigidBody* b : _bodies)
        b->_depth = Depth(b->GetTransform());
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const RigidBody* a, const RigidBody* b) { return a->_depth < b->_depth; });
}

void PhysicsSystem::BuildBody(RigidBody& b, std::vector<Collider*> solid) {
    Transform& t = b.GetTransform();
    auto& slot = _bodyObjects[&b];
    bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<PhysicsObject>();
        slot->kind = PhysicsObject::Kind::Body;
        slot->body = &b;
        slot->compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, slot->compound.get());
        slot->object = std::make_unique<btRigidBody>(info);
        slot->object->setUserPointer(slot.get());
        b._object = slot.get();
        b._bt = static_cast<btRigidBody*>(slot->object.get());
    }
    PhysicsObject& o = *slot;
    RemoveFromWorld(o);

    std::vector<BuiltShape> shapes;
    std::vector<btTransform> poses;
    for (size_t i = 0; i < solid.size(); ++i) {
        Collider& c = *solid[i];
        c._body = &b;
        c._object = &o;
        c._child = static_cast<int>(i);
        c._builtScale = AbsScale(c.GetTransform());
        c._seenChange = c.GetTransform().ChangeCount();
        c._seenLayer = c.Owner().Layer();
        shapes.push_back(c.MakeShape(c._builtScale));
        poses.push_back(ChildPose(t, c, shapes.back().offset, shapes.back().rotation));
    }
    o.colliders = std::move(solid);
    o.BuildCompound(std::move(shapes), poses);

    if (fresh) {
        btTransform pose = WorldPose(t);
        b._bt->setWorldTransform(pose);
        b._bt->setInterpolationWorldTransform(pose);
        b._bt->setLinearVelocity(ToBullet(b._velocity));
        b._bt->setAngularVelocity(ToBullet(b._angularVelocity));
        b._seenChange = t.ChangeCount();
    }
    b._settingsDirty = true; // mass properties follow the new shape
    AddToWorld(o);
}

void PhysicsSystem::ApplyBodySettings(RigidBody& b) {
    // Bullet wants a body out of the world while its kind and mass change.
    RemoveFromWorld(*b._object);
    b.ApplySettings(_gravity);
    AddToWorld(*b._object);
    std::vector<RigidBody::PendingForce> pending;
    pending.swap(b._pending);
    for (auto& f : pending)
        b.ApplyNow(f);
}

void PhysicsSystem::BuildOwnObject(Collider& c) {
    DestroyOwnObject(c);
    auto o = std::make_unique<PhysicsObject>();
    o->kind = c._body ? PhysicsObject::Kind::BodyTrigger : PhysicsObject::Kind::Static;
    o->body = c._body;
    o->colliders = {&c};
    o->object = std::make_unique<btCollisionObject>();
    o->object->setUserPointer(o.get());
    int flags = o->kind == PhysicsObject::Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                       : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->object->setCollisionFlags(flags);
    c._builtScale = AbsScale(c.GetTransform());
    c._seenChange = c.GetTransform().ChangeCount();
    c._seenLayer = c.Owner().Layer();
    c._object = o.get();
    c._child = 0;
    BuiltShape shape = c.MakeShape(c._builtScale);
    btTransform pose = ToBullet(shape.offset, shape.rotation);
    std::vector<BuiltShape> shapes;
    shapes.push_back(std::move(shape));
    o->BuildCompound(std::move(shapes), {pose});
    o->object->setWorldTransform(WorldPose(c.GetTransform()));
    AddToWorld(*o);
    if (o->kind == PhysicsObject::Kind::Static) WakeTouching(*o->object);
    _ownObjects[&c] = std::move(o);
}

void PhysicsSystem::DestroyOwnObject(const Collider& c) {
    auto it = _ownObjects.find(&c);
    if (it == _ownObjects.end()) return;
    if (it->second->kind == PhysicsObject::Kind::Static) WakeTouching(*it->second->object);
    RemoveFromWorld(*it->second);
    _ownObjects.erase(it);
}

// ---------------------------------------------------------------- per step

void PhysicsSystem::SyncTransforms() {
    Sync(false);
}

void PhysicsSystem::CheckMovedColliders() {
    for (Collider* c : _colliders) {
        if (c->Owner().Layer() != c->_seenLayer) {
            c->_shapeDirty = true;
            _structureDirty = true;
        }
        if (c->GetTransform().ChangeCount() == c->_seenChange) continue;
        // Moved: possibly re-parented under another body, or rescaled (a body's scale reaches its
        // colliders' world scale, so this covers bodies too).
        if (FindBody(*c) != c->_body || !Near(AbsScale(c->GetTransform()), c->_builtScale)) {
            c->_shapeDirty = true;
            _structureDirty = true;
        }
    }
}

void PhysicsSystem::Sync(bool forStep) {
    CheckMovedColliders();
    if (_structureDirty) RebuildStructure();
    for (RigidBody* b : _bodies) {
        if (!b->_bt) continue;
        if (b->_settingsDirty) ApplyBodySettings(*b);
        SyncBody(*b, forStep);
    }
    for (Collider* c : _colliders)
        if (c->_object && c->_object->kind != PhysicsObject::Kind::Body) SyncOwnObject(*c, false);
    SyncJoints();
}

void PhysicsSystem::SyncBody(RigidBody& b, bool forStep) {
    Transform& t = b.GetTransform();
    btRigidBody& bt = *b._bt;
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
    PhysicsObject& o = *b._object;
    bool reshaped = false;
    for (size_t i = 0; i < o.colliders.size(); ++i) {
        Collider* c = o.colliders[i];
        if (!c || c->GetTransform().ChangeCount() == c->_seenChange) continue;
        c->_seenChange = c->GetTransform().ChangeCount();
        btTransform pose = ChildPose(t, *c, o.shapes[i].offset, o.shapes[i].rotation);
        if (!SamePose(pose, o.compound->getChildTransform(static_cast<int>(i)))) {
            o.compound->updateChildTransform(static_cast<int>(i), pose, true);
            reshaped = true;
        }
    }
    if (forStep && (b._movePosition || b._moveRotation)) {
        btTransform target = bt.getWorldTransform();
        if (b._movePosition) target.setOrigin(ToBullet(*b._movePosition));
        if (b._moveRotation) target.setRotation(ToBullet(*b._moveRotation));
        bt.setWorldTransform(target);
        if (!b._isKinematic) bt.setInterpolationWorldTransform(target);
        bt.activate(true);
        b._movePosition.reset();
        b._moveRotation.reset();
        b._moved = true;
        moved = true;
    }
    if (moved || reshaped) _dynamics->updateSingleAabb(&bt);
}

void PhysicsSystem::SyncOwnObject(Collider& c, bool always) {
    PhysicsObject& o = *c._object;
    Transform& t = c.GetTransform();
    bool follows = o.kind == PhysicsObject::Kind::BodyTrigger;
    if (!always && !follows && t.ChangeCount() == c._seenChange) return;
    o.object->setWorldTransform(WorldPose(t));
    _dynamics->updateSingleAabb(o.object.get());
    if (!follows && c._seenChange != t.ChangeCount()) WakeTouching(*o.object);
    c._seenChange = t.ChangeCount();
}

void PhysicsSystem::SyncJoints() {
    for (BallJoint* j : _joints) {
        RigidBody* own = j->GetComponent<RigidBody>();
        RigidBody* other = j->_connectedBody.Get();
        btRigidBody* a = own && own->_registered ? own->_bt : nullptr;
        btRigidBody* b = other && other->_registered ? other->_bt : nullptr;
        if (j->_constraint && (j->_a != a || j->_b != b)) {
            _dynamics->removeConstraint(j->_constraint.get());
            j->_constraint.reset();
        }
        j->_a = a;
        j->_b = b;
        if (j->_constraint || !a || !b || a == b) continue;
        // The pivot is the anchor on this body, wherever the connected body is now.
        Transform& t = own->GetTransform();
        Vec3 anchor = Vec3::Scale(j->Anchor(), t.LossyScale());
        btVector3 pivotWorld = WorldPose(t) * ToBullet(anchor);
        btVector3 pivotInB = WorldPose(other->GetTransform()).inverse() * pivotWorld;
        j->_constraint = std::make_unique<btPoint2PointConstraint>(*a, *b, ToBullet(anchor), pivotInB);
        _dynamics->addConstraint(j->_constraint.get(), true);
    }
}

void PhysicsSystem::WakeTouching(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    auto& pairs = _dynamics->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy* other = pairs[i].m_pProxy0 == proxy   ? pairs[i].m_pProxy1
                                   : pairs[i].m_pProxy1 == proxy ? pairs[i].m_pProxy0
                                                                 : nullptr;
        if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate(true);
    }
}

void PhysicsSystem::OnSimulate(float step) {
    Sync(true);
    for (RigidBody* b : _bodies)
        if (b->_bt) b->_stepVelocity = FromBullet(b->_bt->getLinearVelocity());
    _dynamics->stepSimulation(step, 0, step);
    ++_steps;
    WriteBack();
    for (RigidBody* b : _bodies)
        if (b->_bt && b->_isKinematic) b->_stepVelocity = FromBullet(b->_bt->getLinearVelocity());
    // Triggers of bodies follow them; then the broadphase catches up so the pairs are current.
    for (Collider* c : _colliders)
        if (c->_object && c->_object->kind == PhysicsObject::Kind::BodyTrigger) SyncOwnObject(*c, true);
    _dynamics->updateAabbs();
    _dynamics->computeOverlappingPairs();
    _contacts.Update(*_dynamics);
}

void PhysicsSystem::WriteBack() {
    for (RigidBody* b : _bodies) {
        if (!b->_bt) continue;
        bool write = b->_isKinematic ? b->_moved : (b->_bt->isActive() || b->_moved);
        b->_moved = false;
        if (!write) continue;
        const btTransform& pose = b->_bt->getWorldTransform();
        b->GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                 FromBullet(pose.getRotation()));
    }
    // What moved with the bodies is now where the physics world has it.
    for (RigidBody* b : _bodies)
        b->_seenChange = b->GetTransform().ChangeCount();
    for (Collider* c : _colliders)
        if (c->_object && c->_object->kind == PhysicsObject::Kind::Body)
            c->_seenChange = c->GetTransform().ChangeCount();
}

} // namespace engine
