// Bodies at rest fall asleep as Bullet lets them, and sleep changes nothing that is reported: pairs
// of sleeping objects stay touching, and a move wakes what it touches.

#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

#include <btBulletCollisionCommon.h>

using namespace engine;

namespace {

constexpr const char* GroundJson = R"({"name": "Ground", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactRecorder"}]})";

struct RestingCase {
    const char* name;
    const char* body; // an object named "Body" that ends up resting on the ground
    float restingY;
    friend void PrintTo(const RestingCase& c, std::ostream* os) { *os << c.name; }
};

class Resting : public PhysicsTest, public ::testing::WithParamInterface<RestingCase> {};

TEST_P(Resting, BodiesFallAsleepAndStayTouchingWhileTheySleep) {
    Spawn(GroundJson);
    SceneObject* body = Spawn(GetParam().body);
    ASSERT_TRUE(StepPhysicsUntil([&] { return Recorder(body)->Count("ContactEnter") > 0; }, 150));
    EXPECT_EQ(SortedLines(),
              (std::vector<std::string>{"Body ContactEnter Ground", "Ground ContactEnter Body"}));

    StepPhysics(300);
    EXPECT_TRUE(Get<RigidBody>(body)->IsSleeping());
    // Asleep is still touching: no exit, no second enter.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_NEAR(body->transform.Position().y, GetParam().restingY, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Resting,
    ::testing::Values(
        RestingCase{"Box", R"({"name": "Body", "position": [0, 2, 0],
            "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})",
                    0.5f},
        // As the enemies stand: the capsule sits above the body's origin, and the body turns only about y.
        RestingCase{"CapsuleAboveItsOrigin", R"({"name": "Body", "position": [0, 0.5, 0],
            "components": [{"type": "RigidBody", "mass": 5, "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"]},
                           {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
                           {"type": "ContactRecorder"}]})",
                    0.0f},
        // A kinematic body that is not moved sleeps too.
        RestingCase{"KinematicBox", R"({"name": "Body", "position": [0, 0.5, 0],
            "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})",
                    0.5f}),
    [](const ::testing::TestParamInfo<RestingCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AKinematicMoveWakesTheSleepingBodyItTouches) {
    Spawn(GroundJson);
    SceneObject* crate = Spawn(R"({"name": "Crate", "position": [0, 0.5, 0],
        "components": [{"type": "RigidBody", "mass": 2}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    SceneObject* pusher = Spawn(R"({"name": "Pusher", "position": [-3, 0.6, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    RigidBody* push = Get<RigidBody>(pusher);
    StepPhysics(300);
    ASSERT_TRUE(Get<RigidBody>(crate)->IsSleeping());
    ASSERT_TRUE(push->IsSleeping());
    journal.clear();

    for (int i = 1; i <= 60; ++i) {
        push->MovePosition({-3.0f + 0.05f * static_cast<float>(i), 0.6f, 0});
        StepPhysics(1);
    }
    EXPECT_NE(Find(Recorder(crate), "ContactEnter", "Pusher"), nullptr);
    EXPECT_NE(Find(Recorder(pusher), "ContactEnter", "Crate"), nullptr);
    EXPECT_FALSE(Get<RigidBody>(crate)->IsSleeping());
    EXPECT_GT(crate->transform.Position().x, 0.5f); // pushed along
}

TEST_F(PhysicsTest, StaticCollidersMovedPastASleepingBodyAreSeenAndItsSupportLeavesIt) {
    SceneObject* shelf = Spawn(StaticBox("Shelf", {0, -0.5f, 0}, {4, 1, 4}));
    SceneObject* box = Spawn(R"({"name": "Box", "position": [0, 0.5, 0],
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    SceneObject* probe = Spawn(StaticBox("Probe", {6, 0.5f, 0}, {2, 2, 2}, R"(, "isTrigger": true)"));
    StepPhysics(300);
    ASSERT_TRUE(Get<RigidBody>(box)->IsSleeping());
    journal.clear();

    // A trigger moved over the sleeping box sees it, and lets it sleep on.
    probe->transform.SetPosition({0, 0.5f, 0});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Box TriggerEnter Probe", "Probe TriggerEnter Box"}));
    EXPECT_TRUE(Get<RigidBody>(box)->IsSleeping());
    journal.clear();
    probe->transform.SetPosition({6, 0.5f, 0});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Box TriggerExit Probe", "Probe TriggerExit Box"}));
    journal.clear();

    // The shelf taken away from under it: the contact ends and the box falls.
    shelf->transform.SetPosition({0, -10, 0});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Box ContactExit Shelf", "Shelf ContactExit Box"}));
    StepPhysics(30);
    EXPECT_LT(box->transform.Position().y, -0.5f);
}

// One shape at the object's origin is the Bullet object's shape; a compound only holds several shapes
// or one with a pose of its own.
struct ShapeCase {
    const char* name;
    const char* object;
    bool compound;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class Shapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, TakeACompoundOnlyWhenTheyNeedOne) {
    Spawn(GetParam().object);
    StepPhysics(1);
    btCollisionWorld& bullet = world().FindSystem<PhysicsSystem>()->CollisionWorld();
    ASSERT_EQ(bullet.getNumCollisionObjects(), 1);
    EXPECT_EQ(bullet.getCollisionObjectArray()[0]->getCollisionShape()->isCompound(), GetParam().compound);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, Shapes,
    ::testing::Values(
        ShapeCase{"BodyWithOneCollider",
                  R"({"name": "A", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})", false},
        ShapeCase{"StaticCollider", R"({"name": "A", "components": [{"type": "SphereCollider"}]})", false},
        ShapeCase{
            "ColliderWithACentre",
            R"({"name": "A", "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider", "center": [0, 1, 0]}]})",
            true},
        ShapeCase{"StaticColliderWithACentre",
                  R"({"name": "A", "components": [{"type": "BoxCollider", "center": [1, 0, 0]}]})", true},
        ShapeCase{"ChildColliderAtTheBodysOrigin", R"({"name": "A", "components": [{"type": "RigidBody"}],
                  "children": [{"name": "B", "components": [{"type": "BoxCollider"}]}]})",
                  false},
        ShapeCase{"TwoColliders",
                  R"({"name": "A", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}],
                  "children": [{"name": "B", "position": [1, 0, 0], "components": [{"type": "SphereCollider"}]}]})",
                  true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
