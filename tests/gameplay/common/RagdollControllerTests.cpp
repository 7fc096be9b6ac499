/*
 * Drives a RagdollController on a hand-built body with a kinematic root and two child bones.
 * GetData fills the controller's lists from the bones, and the switches and hits then act on those
 * lists, so the fixture calls it before any test body runs. The tests step physics with 0.02 s
 * frames to see the effect on real bodies.
 */
#include "support/TestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/RagdollController.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class RagdollControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = world().CreateObject("Root");
        // The root gets a body and a collider of its own so that a test can show GetData leaves
        // them out.
        root->AddComponent<RigidBody>()->SetIsKinematic(true);
        root->AddComponent<BoxCollider>();
        for (int i = 0; i < 2; ++i) {
            SceneObject* bone = world().CreateObject("Bone" + std::to_string(i), &root->transform);
            bone->transform.SetLocalPosition({i * 2.0f, 5, 0});
            bones.push_back(bone->AddComponent<RigidBody>());
            // The masses are 0.5 and 1.5. They differ so that a push by mass squared can't be
            // mistaken for one by plain mass.
            bones.back()->SetMass(0.5f + static_cast<float>(i));
            bone->AddComponent<BoxCollider>();
        }
        ragdoll = root->AddComponent<RagdollController>();
        ragdoll->GetData();
    }
    SceneObject* root = nullptr;
    std::vector<RigidBody*> bones;
    RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollControllerTest, GetDataTakesTheChildrensBonesOnlyAndSetsThemToThePose) {
    ASSERT_EQ(ragdoll->ragdollRigidbodies.size(), 2u);
    ASSERT_EQ(ragdoll->ragdollColliders.size(), 2u);
    for (auto& body : ragdoll->ragdollRigidbodies) {
        EXPECT_NE(&body->Owner(), root);
        EXPECT_TRUE(body->IsKinematic());
    }
    for (auto& collider : ragdoll->ragdollColliders)
        EXPECT_TRUE(collider->Enabled());
}

TEST_F(RagdollControllerTest, SwitchingOnMakesTheBonesFallAndOffHoldsThemInThePose) {
    ragdoll->SetRagdollActiveFalse();
    for (auto& collider : ragdoll->ragdollColliders)
        EXPECT_FALSE(collider->Enabled());
    // Ten frames are 0.2 s. With gravity near 9.8 a free bone would fall about 0.2 in that time,
    // so a steady 5.0 here and a value under 4.9 after switching on tell held from falling.
    StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(bones[0]->Position().y, 5.0f);

    ragdoll->SetRagdollActiveTrue();
    for (auto& body : ragdoll->ragdollRigidbodies) {
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->Interpolation(), RigidBodyInterpolation::Interpolate);
    }
    for (auto& collider : ragdoll->ragdollColliders)
        EXPECT_TRUE(collider->Enabled());
    StepFrames(10, 0.02f);
    EXPECT_LT(bones[0]->Position().y, 4.9f);

    ragdoll->SetNone();
    EXPECT_EQ(bones[1]->Interpolation(), RigidBodyInterpolation::None);
}

TEST_F(RagdollControllerTest, AHitPushesEachBoneByTheForceTimesItsMassSquared) {
    ragdoll->SetRagdollActive(true);
    // The hit point is far from both bones, yet the expected speeds depend on force and mass
    // alone.
    ragdoll->GetHit({100, 100, 100}, {2, 0, 0});
    StepFrames(1, 0.02f);
    // An impulse of f x m^2 leaves a bone at f x m.
    EXPECT_NEAR(bones[0]->Velocity().x, 2.0f * 0.5f, 0.05f);
    // For this bone the impulse is 2 x 1.5 x 1.5 = 4.5, and divided by its mass of 1.5 that gives
    // a speed of 3.
    EXPECT_NEAR(bones[1]->Velocity().x, 2.0f * 1.5f, 0.05f);
}

TEST_F(RagdollControllerTest, EnablingTheSwitchPutsTimeBackToNormal) {
    // Time is slowed first, so the 1.0 read at the end must come from switching the component off
    // and on.
    Time::SetTimeScale(0.1f);
    ragdoll->SetEnabled(false);
    ragdoll->SetEnabled(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

} // namespace
