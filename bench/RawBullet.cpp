/*
 * Copies the colliders, bodies and ball joints of an engine world into plain data, and builds and
 * steps a bare Bullet world from that data. Capture fills a RawScene that holds no Bullet objects,
 * AddScene turns it into shapes, objects and constraints kept together in one group, and
 * RemoveScene undoes that by handle. The position of a body in RawScene::bodies is its identity
 * throughout: joints refer to it, and Replay uses it to match captured bodies with the objects
 * AddScene made.
 */
#include "RawBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <map>

using namespace engine;

namespace {

// Mirrored objects have negative scale, which is no use as a size: (-2, 1, 1) becomes (2, 1, 1).
Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The pose carries no scale, so scale has to go into shape sizes and joint anchors instead.
btTransform WorldPose(const Transform& t) {
    return ToBullet(t.Position(), t.Rotation());
}

// Lets the collider build its own shape and reads the finished dimensions back, so both worlds use
// the same sizes. The built shape is dropped on return; only numbers are kept. On false, `out` is
// partly written and must not be used.
bool Describe(const Collider& c, const btTransform& local, RawScene::Shape& out) {
    BuiltShape built = c.MakeShape(AbsScale(c.GetTransform()));
    out.local = local * ToBullet(built.offset, built.rotation);
    if (auto* box = dynamic_cast<btBoxShape*>(built.shape.get())) {
        out.kind = RawScene::Shape::Box;
        // The half extents include the margin because btBoxShape's constructor expects the full
        // size and takes the margin off itself.
        out.size = box->getHalfExtentsWithMargin();
        out.margin = box->getMargin();
        return true;
    }
    if (auto* sphere = dynamic_cast<btSphereShape*>(built.shape.get())) {
        out.kind = RawScene::Shape::Sphere;
        out.size = {sphere->getRadius(), 0, 0};
        return true;
    }
    if (auto* capsule = dynamic_cast<btCapsuleShape*>(built.shape.get())) {
        out.kind = RawScene::Shape::Capsule;
        out.size = {capsule->getRadius(), capsule->getHalfHeight(), 0};
        out.axis = capsule->getUpAxis();
        return true;
    }
    return false; // meshes: the levels have none
}

// Bullet scales motion along each axis by these factors, so 0 locks an axis. With only the y flag
// set in `c`, the result is (1, 0, 1).
btVector3 Free(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y,
               RigidBodyConstraints z) {
    auto free = [&](RigidBodyConstraints axis) {
        return (c & axis) == RigidBodyConstraints::None ? 1.0f : 0.0f;
    };
    return {free(x), free(y), free(z)};
}

std::unique_ptr<btCollisionShape> MakeShape(const RawScene::Shape& s) {
    switch (s.kind) {
    case RawScene::Shape::Box: {
        auto box = std::make_unique<btBoxShape>(s.size);
        box->setMargin(s.margin);
        return box;
    }
    case RawScene::Shape::Sphere:
        return std::make_unique<btSphereShape>(s.size.x());
    case RawScene::Shape::Capsule:
        // The stored half height covers only the cylinder between the caps, and Bullet's
        // constructor wants that cylinder's full height. Radius 0.5 and half height 1 give height
        // 2, a capsule 3 long from end to end.
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.size.x(), 2.0f * s.size.y());
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.size.x(), 2.0f * s.size.y());
        return std::make_unique<btCapsuleShape>(s.size.x(), 2.0f * s.size.y());
    }
    return nullptr;
}

} // namespace

RawScene RawScene::Capture(World& world, const SceneObject* root) {
    PhysicsSystem* physics = world.FindSystem<PhysicsSystem>();
    std::vector<Collider*> colliders;
    if (root) {
        colliders = root->GetComponentsInChildren<Collider>();
    } else {
        for (SceneObject* r : world.Roots())
            for (Collider* c : r->GetComponentsInChildren<Collider>())
                colliders.push_back(c);
    }
    // Layer 3 sets group bit 8, and the mask gets one bit for each layer it collides with. Bits
    // are added to what is there, so a body with colliders on layers 2 and 5 ends up with group 4
    // | 32 = 36. A layer outside 0 to 31 adds nothing.
    auto layerBits = [&](int layer, int& group, int& mask) {
        if (layer < 0 || layer >= 32) return;
        group |= static_cast<int>(1u << layer);
        for (int other = 0; other < 32; ++other)
            if (physics && physics->LayersCollide(layer, other)) mask |= static_cast<int>(1u << other);
    };

    RawScene scene;
    std::map<const RigidBody*, size_t> bodyIndex;
    for (Collider* c : colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        RigidBody* rb = c->AttachedRigidBody();
        int layer = c->Owner().Layer();
        if (!rb || c->IsTrigger()) {
            // A plain object of its own: static, or a trigger riding on a body.
            Body b;
            b.pose = WorldPose(c->GetTransform());
            b.trigger = c->IsTrigger();
            // A trigger on a body is marked kinematic so that Replay moves it along; one without a
            // body stays static.
            b.kinematic = rb != nullptr;
            b.group = 0;
            b.mask = 0;
            layerBits(layer, b.group, b.mask);
            Shape s;
            if (!Describe(*c, btTransform::getIdentity(), s)) continue;
            // The rotation is compared exactly, so even a rounding remainder makes a compound.
            // That costs a wrapper but keeps the placement right.
            b.compound =
                !(s.local.getOrigin().fuzzyZero() && s.local.getRotation() == btQuaternion::getIdentity());
            b.shapes.push_back(s);
            scene.bodies.push_back(std::move(b));
            continue;
        }
        // The size before the push is the index the new body will get. Later colliders of the same
        // rigid body find that index and add their shapes to it.
        auto [it, fresh] = bodyIndex.try_emplace(rb, scene.bodies.size());
        if (fresh) {
            Body b;
            b.pose = WorldPose(rb->GetTransform());
            b.kinematic = rb->IsKinematic();
            b.mass = rb->IsKinematic() ? 0.0f : rb->Mass();
            using C = RigidBodyConstraints;
            b.linearFactor =
                Free(rb->Constraints(), C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
            b.angularFactor =
                Free(rb->Constraints(), C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
            if (!rb->IsKinematic()) {
                b.linearVelocity = ToBullet(rb->Velocity());
                b.angularVelocity = ToBullet(rb->AngularVelocity());
            }
            b.group = 0;
            b.mask = 0;
            scene.bodies.push_back(std::move(b));
        }
        Body& b = scene.bodies[it->second];
        Shape s;
        // The shape is placed relative to its body: with an unrotated body at (1, 0, 0) and a
        // collider at (1, 2, 0), the local origin is (0, 2, 0).
        if (!Describe(*c, b.pose.inverse() * WorldPose(c->GetTransform()), s)) continue;
        b.shapes.push_back(s);
        layerBits(layer, b.group, b.mask);
        b.compound = b.shapes.size() > 1 || !s.local.getOrigin().fuzzyZero() ||
                     !(s.local.getRotation() == btQuaternion::getIdentity());
    }

    for (auto& [rb, index] : bodyIndex)
        for (BallJoint* j : rb->Owner().GetComponents<BallJoint>()) {
            RigidBody* other = j->ConnectedBody();
            auto found = other ? bodyIndex.find(other) : bodyIndex.end();
            // Only joints between two captured bodies are kept; one with no connected body, or
            // with a body outside the captured set, is skipped.
            if (!j->IsActiveAndEnabled() || found == bodyIndex.end()) continue;
            Joint joint;
            joint.a = static_cast<int>(index);
            joint.b = static_cast<int>(found->second);
            // The anchor is in unscaled local units, so (1, 0, 0) at scale 2 becomes (2, 0, 0).
            // The same world point is then expressed in the other body's frame, so the two pivots
            // coincide at the captured poses.
            Vec3 anchor = Vec3::Scale(j->Anchor(), rb->GetTransform().LossyScale());
            joint.pivotInA = ToBullet(anchor);
            joint.pivotInB = WorldPose(other->GetTransform()).inverse() *
                             (WorldPose(rb->GetTransform()) * ToBullet(anchor));
            scene.joints.push_back(joint);
        }
    return scene;
}

// The Bullet world keeps raw pointers to the other parts and owns none of them. The members are
// declared in this order so that destruction, which runs in reverse, frees the world before the
// parts it uses.
RawBulletWorld::RawBulletWorld() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _dynamics->setGravity(btVector3(0, -9.81f, 0));
}

// Objects must leave the world before they are freed. RemoveScene trims empty slots from the end,
// so the last slot is in use and each pass shrinks the list.
RawBulletWorld::~RawBulletWorld() {
    while (!_groups.empty())
        RemoveScene(static_cast<int>(_groups.size()) - 1);
}

int RawBulletWorld::AddScene(const RawScene& scene) {
    auto group = std::make_unique<Group>();
    // Entries stay null for triggers, which have no rigid body for a joint to hold.
    std::vector<btRigidBody*> rigid(scene.bodies.size(), nullptr);
    for (size_t i = 0; i < scene.bodies.size(); ++i) {
        const RawScene::Body& b = scene.bodies[i];
        btCollisionShape* shape = nullptr;
        if (b.compound) {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.shapes.size()));
            for (const RawScene::Shape& s : b.shapes) {
                group->shapes.push_back(MakeShape(s));
                compound->addChildShape(s.local, group->shapes.back().get());
            }
            shape = compound.get();
            group->shapes.push_back(std::move(compound));
        } else {
            group->shapes.push_back(MakeShape(b.shapes.front()));
            // The raw pointer survives later growth of the vector, which moves the owning pointers
            // but not the shapes.
            shape = group->shapes.back().get();
        }
        if (b.trigger) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape);
            object->setWorldTransform(b.pose);
            object->setCollisionFlags(
                btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
            _dynamics->addCollisionObject(object.get(), b.group, b.mask);
            // Both branches add exactly one object per body, which keeps objects[i] matched to
            // bodies[i] for Replay.
            group->objects.push_back(std::move(object));
            continue;
        }
        btVector3 inertia(0, 0, 0);
        // A dynamic body needs its inertia worked out here, since Bullet treats zero inertia as
        // unable to turn. Mass 0 makes the body static.
        if (b.mass > 0.0f) shape->calculateLocalInertia(b.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
        info.m_startWorldTransform = b.pose;
        auto body = std::make_unique<btRigidBody>(info);
        if (b.kinematic)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.mass > 0.0f) {
            body->setLinearFactor(b.linearFactor);
            body->setAngularFactor(b.angularFactor);
            body->setSleepingThresholds(0.1f, 0.1f); // the engine's, so both worlds sleep alike
            body->setLinearVelocity(b.linearVelocity);
            body->setAngularVelocity(b.angularVelocity);
        }
        _dynamics->addRigidBody(body.get(), b.group, b.mask);
        rigid[i] = body.get();
        group->objects.push_back(std::move(body));
    }
    // Joints come after all bodies because either end may be any index. The `true` below turns off
    // collisions between the two joined bodies.
    for (const RawScene::Joint& j : scene.joints) {
        btRigidBody* a = rigid[static_cast<size_t>(j.a)];
        btRigidBody* b = rigid[static_cast<size_t>(j.b)];
        if (!a || !b) continue;
        auto constraint = std::make_unique<btPoint2PointConstraint>(*a, *b, j.pivotInA, j.pivotInB);
        _dynamics->addConstraint(constraint.get(), true);
        group->constraints.push_back(std::move(constraint));
    }
    _groups.push_back(std::move(group));
    // The handle is a slot index. Removing scene 1 of 0, 1 and 2 leaves handle 2 valid; removing 2
    // then drops both slots, and the next scene gets handle 1. A handle must therefore not be used
    // after its scene is removed.
    return static_cast<int>(_groups.size()) - 1;
}

void RawBulletWorld::RemoveScene(int handle) {
    if (handle < 0 || handle >= static_cast<int>(_groups.size()) || !_groups[static_cast<size_t>(handle)])
        return;
    Group& g = *_groups[static_cast<size_t>(handle)];
    for (auto& c : g.constraints)
        _dynamics->removeConstraint(c.get());
    for (auto& o : g.objects) {
        if (auto* body = btRigidBody::upcast(o.get()))
            _dynamics->removeRigidBody(body);
        else
            _dynamics->removeCollisionObject(o.get());
    }
    // Constraints refer to bodies and bodies to shapes, so they are freed in that order.
    g.constraints.clear();
    g.objects.clear();
    g.shapes.clear();
    _groups[static_cast<size_t>(handle)].reset();
    while (!_groups.empty() && !_groups.back())
        _groups.pop_back();
}

void RawBulletWorld::Step(float seconds) {
    // Bullet carries the remainder over: 0.05 s runs two steps and keeps 0.01 s for the next call.
    // At most 25 steps, 0.5 s, run per call, and whole steps beyond that are dropped.
    _dynamics->stepSimulation(seconds, 25, 0.02f);
}

void RawBulletWorld::Replay(int handle, const RawScene& before, const RawScene& now, int steps) {
    if (handle < 0 || handle >= static_cast<int>(_groups.size()) || !_groups[static_cast<size_t>(handle)])
        return;
    Group& g = *_groups[static_cast<size_t>(handle)];
    for (size_t i = 0; i < g.objects.size() && i < now.bodies.size(); ++i) {
        btCollisionObject& o = *g.objects[i];
        const RawScene::Body& b = now.bodies[i];
        if (b.kinematic) {
            o.setWorldTransform(b.pose);
            // Without `true`, activate does nothing on a kinematic object.
            o.activate(true);
            continue;
        }
        auto* body = btRigidBody::upcast(&o);
        if (!body || b.mass <= 0.0f) continue;
        // `before` is indexed without a check of its own, so it must hold at least as many bodies
        // as are visited here.
        const RawScene::Body& last = before.bodies[i];
        body->setLinearVelocity(last.linearVelocity);
        body->setAngularVelocity(last.angularVelocity);
        // A body that was at rest is not woken, so it can stay asleep as it would in a normal run.
        if (!last.linearVelocity.fuzzyZero() || !last.angularVelocity.fuzzyZero()) body->activate(true);
    }
    // With 0 as the maximum, Bullet runs one step of exactly the given length and skips its time
    // accumulator, so rounding cannot add or lose a step.
    for (int i = 0; i < steps; ++i)
        _dynamics->stepSimulation(0.02f, 0, 0.02f);
}

// Reaches the bodies of every scene in the world, not just one group. Triggers carry a static or
// kinematic flag and are passed over.
void RawBulletWorld::WakeAll() {
    auto& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (!objects[i]->isStaticOrKinematicObject()) objects[i]->activate(true);
}

// A compound counts as one object, and triggers are included.
int RawBulletWorld::ObjectCount() const {
    return _dynamics->getNumCollisionObjects();
}
