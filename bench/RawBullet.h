#pragma once
// The reference the engine is measured against: the colliders of a scene copied into a plain Bullet
// world, as a program on Bullet alone would set them up. Every enabled collider becomes a plain
// shape (a compound only where it sits off its body's origin or shares a body), a body's colliders
// one btRigidBody with the body's mass and frozen axes, a static collider a mass-0 body, a trigger a
// collision object without contact response; layers become Bullet's group and mask. Everything else
// is Bullet's defaults: kinematic bodies stay where they are unless a replay moves them, resting
// bodies sleep. Nothing reports contacts.

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace engine {
class SceneObject;
class World;
} // namespace engine

// What the scene holds, captured once so the plain world can be built from it in timed code.
struct RawScene {
    struct Shape {
        enum Kind { Box, Sphere, Capsule } kind = Box;
        btVector3 size{0, 0, 0}; // box half extents; x radius and y half height for the others
        float margin = 0.04f;
        int axis = 1; // capsule axis
        btTransform local = btTransform::getIdentity();
    };
    struct Body {
        std::vector<Shape> shapes;
        btTransform pose = btTransform::getIdentity();
        float mass = 0.0f; // 0: static or kinematic
        bool kinematic = false;
        bool trigger = false;
        bool compound = false;
        btVector3 linearFactor{1, 1, 1};
        btVector3 angularFactor{1, 1, 1};
        btVector3 linearVelocity{0, 0, 0};
        btVector3 angularVelocity{0, 0, 0};
        int group = 1;
        int mask = -1;
    };
    struct Joint {
        int a = 0, b = 0; // indices into bodies
        btVector3 pivotInA{0, 0, 0}, pivotInB{0, 0, 0};
    };
    std::vector<Body> bodies;
    std::vector<Joint> joints;

    // The enabled colliders under `root` (every root of the world when null), as the physics
    // system placed them in its latest step.
    static RawScene Capture(engine::World& world, const engine::SceneObject* root = nullptr);
};

class RawBulletWorld {
public:
    RawBulletWorld();
    ~RawBulletWorld();
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    // Builds the scene's bodies into the world; returns a handle for RemoveScene.
    int AddScene(const RawScene& scene);
    // Takes a scene's bodies out of the world and frees them.
    void RemoveScene(int handle);
    // Advances by `seconds` in fixed 0.02 s steps, as the engine's frame does.
    void Step(float seconds);
    // One frame of a recorded run of the engine, on a scene added from `before` (same bodies in the
    // same order as `now`): kinematic bodies are moved to where `now` has them, dynamic ones take the
    // velocities `before` ended with (what the game handed them for the next step), then `steps`
    // steps of 0.02 s run, as the engine ran them in that frame.
    void Replay(int handle, const RawScene& before, const RawScene& now, int steps);
    void WakeAll();
    int ObjectCount() const;
    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }

private:
    struct Group {
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    };
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::vector<std::unique_ptr<Group>> _groups;
};
