/*
 * Checks how a Ragdoll component switches a tree of bones between following the pose and being
 * simulated. Characters are spawned from JSON, and the tests look at three levels: the bones'
 * transforms, their RigidBody and Collider state, and the object and constraint counts of the
 * Bullet world underneath. Switching is done through SetRagdollEnabled, the enabledAtStart field
 * or a method found by name. Physics steps run between a switch and the checks of motion or of the
 * Bullet world, while the kinematic and enabled flags are read straight after it.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ragdoll.h"

#include <btBulletDynamicsCommon.h>

using namespace engine;

namespace {

// A character with two bones: hips and a spine joined to them at the spine's lower end.
constexpr const char* CharacterJson = R"({"name": "Character", "position": [0, 0, 0],
    "components": [{"type": "Ragdoll"}],
    "children": [
      {"name": "Hips", "position": [0, 2, 0],
       "components": [{"type": "RigidBody", "mass": 3}, {"type": "BoxCollider", "size": [0.6, 0.4, 0.4]}],
       "children": [
         {"name": "Spine", "position": [0, 0.7, 0],
          "components": [{"type": "RigidBody", "mass": 2}, {"type": "BoxCollider", "size": [0.5, 0.8, 0.3]},
                         {"type": "BallJoint", "connectedBody": {"$ref": "Hips"}, "anchor": [0, -0.45, 0]}]}
       ]}
    ]})";

// The box is 1 high and centred at -0.5, so the ground's surface is at y = 0.
constexpr const char* GroundJson = R"({"name": "Ground", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";

TEST_F(PhysicsTest, RagdollBonesFollowThePoseWhileOffAndFallWhenSwitchedOn) {
    Spawn(GroundJson);
    SceneObject* character = Spawn(CharacterJson);
    auto* ragdoll = Get<Ragdoll>(character);
    SceneObject* hips = &character->transform.Find("Hips")->Owner();
    SceneObject* spine = &character->transform.Find("Hips/Spine")->Owner();
    ASSERT_EQ(ragdoll->Bodies().size(), 2u);
    ASSERT_EQ(ragdoll->Colliders().size(), 2u);
    EXPECT_FALSE(ragdoll->RagdollEnabled());
    EXPECT_TRUE(Get<RigidBody>(hips)->IsKinematic());
    EXPECT_FALSE(Get<Collider>(hips)->Enabled());

    // Off: the bones hold the pose and go where the character goes.
    StepPhysics(50);
    // Fifty steps are a full second, long enough for a falling body to be far below 2.
    EXPECT_NEAR(hips->transform.Position().y, 2.0f, 1e-5f);
    character->transform.SetPosition({3, 0, 0});
    spine->transform.SetLocalEulerAngles({0, 0, 20}); // the pose bends the spine
    // One step carries the new pose into the bodies. The spine turns about its own origin, so its
    // height stays 2 + 0.7 = 2.7.
    StepPhysics(1);
    EXPECT_NEAR(Get<RigidBody>(hips)->Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(Get<RigidBody>(spine)->Position().y, 2.7f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(Get<RigidBody>(spine)->Rotation(), Quat::Euler(0, 0, 20)), 0.0f, 0.05f);

    // On: dynamic, colliding, and held together by the joint as they fall to the ground.
    ragdoll->SetRagdollEnabled(true);
    EXPECT_FALSE(Get<RigidBody>(hips)->IsKinematic());
    EXPECT_TRUE(Get<Collider>(spine)->Enabled());
    // This is 3 seconds, time to fall and settle. The hips box has half extents of 0.3, 0.2 and
    // 0.2, so its centre rests low but above the surface.
    StepPhysics(150);
    EXPECT_LT(hips->transform.Position().y, 0.6f);
    EXPECT_GT(hips->transform.Position().y, 0.0f);
    EXPECT_LT(spine->transform.Position().y, 1.2f);
    // The spine's anchor stays on the point of the hips it was joined to (0.25 above their centre).
    Vec3 anchor = spine->transform.TransformPoint({0, -0.45f, 0});
    // The joint point in hips space is the spine's offset plus its anchor: 0.7 - 0.45 = 0.25. The
    // distance bound allows for a little solver drift.
    EXPECT_LT(Vec3::Distance(anchor, hips->transform.TransformPoint({0, 0.25f, 0})), 0.02f);

    // Off again: kinematic where they lie.
    ragdoll->SetRagdollEnabled(false);
    Vec3 lying = hips->transform.Position();
    StepPhysics(20);
    EXPECT_TRUE(Vec3::Distance(hips->transform.Position(), lying) < 1e-4f);
}

TEST_F(PhysicsTest, BonesWithoutCollidersStayOutOfTheBulletWorldWithTheirJointsWhileTheRagdollIsOff) {
    Spawn(GroundJson);
    SceneObject* character = Spawn(CharacterJson);
    // The constraint count needs the dynamics world type. static_cast checks nothing at run time,
    // so this relies on the system really holding a btDiscreteDynamicsWorld.
    auto& bullet =
        static_cast<btDiscreteDynamicsWorld&>(world().FindSystem<PhysicsSystem>()->CollisionWorld());
    StepPhysics(1);
    EXPECT_EQ(bullet.getNumCollisionObjects(), 1); // the ground
    EXPECT_EQ(bullet.getNumConstraints(), 0);

    Get<Ragdoll>(character)->SetRagdollEnabled(true);
    StepPhysics(1);
    // The ground plus two bones, and the one BallJoint between them.
    EXPECT_EQ(bullet.getNumCollisionObjects(), 3);
    EXPECT_EQ(bullet.getNumConstraints(), 1);

    Get<Ragdoll>(character)->SetRagdollEnabled(false);
    StepPhysics(1);
    EXPECT_EQ(bullet.getNumCollisionObjects(), 1);
    EXPECT_EQ(bullet.getNumConstraints(), 0);
}

TEST_F(PhysicsTest, RagdollCanStartOnAndBeSwitchedByNamedMethods) {
    SceneObject* character = Spawn(R"({"name": "Falling", "position": [0, 10, 0],
        "components": [{"type": "Ragdoll", "enabledAtStart": true}],
        "children": [{"name": "Bone", "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}]})");
    auto* ragdoll = Get<Ragdoll>(character);
    SceneObject* bone = &character->transform.Find("Bone")->Owner();
    EXPECT_TRUE(ragdoll->RagdollEnabled());
    StepPhysics(10);
    // Ten steps are 0.2 s of falling from 10; a bone that started kinematic would still be at its
    // start height.
    EXPECT_LT(bone->transform.Position().y, 10.0f);
    void* self = ragdoll;
    // The method is looked up by its string name on the runtime type and called through an untyped
    // pointer. No step follows, so the bone must turn kinematic within the call.
    const MethodInfo* disable = ragdoll->Type()->FindMethod("DisableRagdoll", self);
    ASSERT_NE(disable, nullptr);
    disable->call(self, nullptr);
    EXPECT_TRUE(Get<RigidBody>(bone)->IsKinematic());
}

} // namespace
