/*
 * Checks RigidBody behaviour against values worked out by hand: force modes, torque, explosions,
 * kinematic moves, teleports, constraints and authored fields. Tests spawn objects from JSON, act
 * on the body or its transform, then advance time and compare velocities and positions.
 * StepPhysics runs whole steps of 0.02 s, while StepFrames with 0.01 s frames shows what happens
 * between steps. Many tests turn gravity off so that the push under test is the main thing that
 * moves the body. The expected numbers depend on the step length and on the masses, so changing
 * either means working them out again.
 */
#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// With no gravity and no angular drag, just the test's own pushes and the drag it sets change the
// motion. Mass 2 makes the modes that divide by mass differ from those that do not.
constexpr const char* FloatingBall = R"({"name": "Ball", "position": [0, 0, 0],
    "components": [{"type": "RigidBody", "mass": 2, "useGravity": false, "angularDrag": 0},
                   {"type": "SphereCollider", "radius": 0.5}]})";

// One row of the force mode table; the name labels failures and also becomes part of the generated
// test's name.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float drag;
    Vec3 push;
    Vec3 startVelocity;
    Vec3 expectedVelocity; // after one physics step
};

// Joins the physics world with the table row, so every case gets a fresh world and GetParam gives
// its values.
class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheirRule) {
    const ForceCase& c = GetParam();
    RigidBody* body = Get<RigidBody>(Spawn(FloatingBall));
    body->SetDrag(c.drag);
    body->SetVelocity(c.startVelocity);
    // The drag case has a zero push and skips the call, leaving drag as the one influence on the
    // velocity.
    if (c.push.SqrLength() > 0.0f) body->AddForce(c.push, c.mode);
    StepPhysics(1);
    Vec3 v = body->Velocity();
    // Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2, Impulse 10 / 2 = 5 and
    // VelocityChange the full 10. Drag divides by 1 + 1 * 0.02, giving about 9.8039; multiplying
    // by 0.98 instead would give 9.8 and miss the tolerance.
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f) << c.name;
}

// Mass 2, one step of 0.02 s.
INSTANTIATE_TEST_SUITE_P(
    RigidBody, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 0, {10, 0, 0}, {}, {0.1f, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 0, {10, 0, 0}, {}, {0.2f, 0, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, 0, {10, 0, 0}, {}, {5.0f, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 0, {0, 0, 10}, {}, {0, 0, 10}},
                      ForceCase{
                          "ImpulseAddsToMotion", ForceMode::Impulse, 0, {0, -4, 0}, {1, 0, 0}, {1, -2, 0}},
                      ForceCase{"Drag", ForceMode::Force, 1.0f, {}, {10, 0, 0}, {10.0f / 1.02f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TorqueAndOffCentreImpulsesTurnTheBody) {
    RigidBody* ball = Get<RigidBody>(Spawn(FloatingBall));
    // A solid sphere of mass 2 and radius 0.5 has inertia 0.2.
    ball->AddTorque({0, 1, 0}, ForceMode::Impulse);
    StepPhysics(1);
    // Inertia is 2/5 * 2 * 0.5 * 0.5 = 0.2, so an angular impulse of 1 gives 1 / 0.2 = 5 rad/s.
    EXPECT_NEAR(ball->AngularVelocity().y, 5.0f, 1e-3f);

    RigidBody* box = Get<RigidBody>(Spawn(R"({"name": "Box", "position": [5, 0, 0],
        "components": [{"type": "RigidBody", "useGravity": false, "angularDrag": 0}, {"type": "BoxCollider"}]})"));
    // Unit cube, mass 1: inertia 1/6 about each axis.
    box->AddForceAtPosition({0, 1, 0}, {6, 0, 0}, ForceMode::Impulse);
    // The impulse acts one unit along x from the centre at 5, beyond the cube's face at 5.5; just
    // the lever arm matters. The angular impulse is 1 about z, giving 1 / (1/6) = 6, while the
    // linear part gives 1 / 1 = 1.
    StepPhysics(1);
    EXPECT_NEAR(box->Velocity().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box->AngularVelocity().z, 6.0f, 1e-3f);
    EXPECT_NEAR(box->AngularVelocity().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffLinearlyWithDistance) {
    auto ball = [&](float x) {
        std::string json =
            R"({"name": "B", "position": [)" + std::to_string(x) +
            R"(, 0, 0], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})";
        return Get<RigidBody>(Spawn(json));
    };
    RigidBody* near = ball(1);
    RigidBody* far = ball(3);
    RigidBody* outside = ball(-5);
    for (RigidBody* b : {near, far, outside})
        b->AddExplosionForce(8.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
    StepPhysics(1);
    // The strength is 8 * (1 - distance / 4), measured to the body's centre: at 1 it is 6, at 3 it
    // is 2. The ball at -5 lies beyond the radius and gets nothing.
    EXPECT_NEAR(near->Velocity().x, 6.0f, 1e-3f);
    EXPECT_NEAR(far->Velocity().x, 2.0f, 1e-3f);
    EXPECT_EQ(outside->Velocity(), Vec3::Zero());

    // The upwards modifier pushes from below the centre, lifting what it hits.
    RigidBody* lifted = ball(12);
    // A radius of 0 means no falloff. The modifier of 2 lowers the source to (10, -2, 0), so the
    // ball at (12, 0, 0) is pushed along (2, 2, 0), and a change of 10 splits into 10 / sqrt(2),
    // about 7.07, on each axis.
    lifted->AddExplosionForce(10.0f, {10, 0, 0}, 0.0f, 2.0f, ForceMode::VelocityChange);
    StepPhysics(1);
    EXPECT_NEAR(lifted->Velocity().x, 10.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(lifted->Velocity().y, 10.0f / std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsTest, KinematicMoveTakesEffectInTheNextPhysicsStep) {
    SceneObject* platform = Spawn(R"({"name": "Platform",
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]})");
    RigidBody* body = Get<RigidBody>(platform);
    StepPhysics(1);
    // Both calls just set a target for the coming step; the transform is untouched until then.
    body->MovePosition({1, 0, 0});
    body->MoveRotation(Quat::Euler(0, 0, 30));
    EXPECT_EQ(platform->transform.Position(), Vec3::Zero());
    StepFrames(1, 0.01f); // half a step: no physics step yet
    EXPECT_EQ(platform->transform.Position(), Vec3::Zero());
    // The second frame of 0.01 s completes a step of 0.02 s. Moving 1 unit in that step is a
    // velocity of 1 / 0.02 = 50.
    StepFrames(1, 0.01f);
    EXPECT_NEAR(platform->transform.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(platform->transform.Rotation(), Quat::Euler(0, 0, 30)), 0.0f, 0.05f);
    // It travelled there, so it has the velocity of that travel for the step.
    EXPECT_NEAR(body->Velocity().x, 50.0f, 1e-2f);
    // With no new target the body stays put, and the velocity of the earlier travel must fall back
    // to zero.
    StepPhysics(1);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(platform->transform.Position().x, 1.0f, 1e-5f);
}

// Game code that drops a character through its transform and then moves it on from Position() moves it
// on from where it dropped it.
TEST_F(PhysicsTest, APoseWrittenToAKinematicBodysTransformIsWhereItsNextMoveStarts) {
    SceneObject* runner = Spawn(R"({"name": "Runner", "position": [0, 5, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider"}]})");
    RigidBody* body = Get<RigidBody>(runner);
    StepPhysics(2);
    runner->transform.SetPosition({0, 4.25f, 0});
    runner->transform.SetRotation(Quat::Euler(0, 90, 0));
    // No step has run since the transform was written, so the body must read the new pose from it.
    // A stale 5 here would throw the runner back up on its next relative move.
    EXPECT_EQ(body->Position(), Vec3(0, 4.25f, 0));
    body->MovePosition(body->Position() + Vec3(0.1f, 0, 0));
    // The two turns share the y axis, so 90 and 10 degrees add up to the 100 expected below.
    body->MoveRotation(body->Rotation() * Quat::Euler(0, 10, 0));
    StepPhysics(1);
    EXPECT_NEAR(Vec3::Distance(runner->transform.Position(), {0.1f, 4.25f, 0}), 0.0f, 1e-5f)
        << runner->transform.Position();
    EXPECT_NEAR(Quat::Angle(runner->transform.Rotation(), Quat::Euler(0, 100, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Vec3::Distance(body->Position(), {0.1f, 4.25f, 0}), 0.0f, 1e-5f);
}

// Without a collider it stays out of the Bullet world, yet moves like any kinematic body.
TEST_F(PhysicsTest, AKinematicBodyWithoutCollidersMovesAtTheNextStep) {
    SceneObject* marker =
        Spawn(R"({"name": "Marker", "components": [{"type": "RigidBody", "isKinematic": true}]})");
    RigidBody* body = Get<RigidBody>(marker);
    StepPhysics(1);
    // Such a body cannot rely on Bullet to carry it, yet it must keep the same timing: nothing
    // after half a step, the exact target after a whole one.
    body->MovePosition({2, 1, 0});
    StepFrames(1, 0.01f);
    EXPECT_EQ(marker->transform.Position(), Vec3::Zero());
    StepFrames(1, 0.01f);
    EXPECT_EQ(marker->transform.Position(), Vec3(2, 1, 0));
    EXPECT_EQ(body->Position(), Vec3(2, 1, 0));
}

TEST_F(PhysicsTest, KinematicBodiesPushDynamicOnesButAreNotPushed) {
    SceneObject* pusher = Spawn(R"({"name": "Pusher", "position": [-1.5, 0.5, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]})");
    Spawn(
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})");
    SceneObject* crate = Spawn(R"({"name": "Crate", "position": [0, 0.5, 0],
        "components": [{"type": "RigidBody", "mass": 5}, {"type": "BoxCollider"}]})");
    RigidBody* body = Get<RigidBody>(pusher);
    // Each step advances 0.04, a speed of 2 units per second. After 50 steps the pusher is at -1.5
    // + 2 = 0.5, exactly where it was sent, whatever the crate weighs.
    for (int i = 1; i <= 50; ++i) {
        body->MovePosition({-1.5f + 0.04f * static_cast<float>(i), 0.5f, 0});
        StepPhysics(1);
    }
    EXPECT_NEAR(pusher->transform.Position().x, 0.5f, 1e-4f);
    // The pusher's front face ends at 0.5 + 0.5 = 1.0, so a crate that is not left overlapping it
    // has its centre beyond that.
    EXPECT_GT(crate->transform.Position().x, 1.0f);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoPhysicsSteps) {
    SceneObject* box = Spawn(R"({"name": "Box", "position": [0, 5, 0],
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})");
    StepPhysics(5);
    float y = box->transform.Position().y;
    int64_t steps = world().FindSystem<PhysicsSystem>()->StepCount();
    world().SetTimeScale(0.0f);
    StepFrames(60);
    // Exact equality is intended: with no step run, nothing may touch the position.
    EXPECT_EQ(box->transform.Position().y, y);
    EXPECT_EQ(world().FindSystem<PhysicsSystem>()->StepCount(), steps);
    world().SetTimeScale(0.5f);
    // Four frames of 0.02 s at half speed make 0.04 s of scaled time, which is two steps.
    StepFrames(4, 0.02f); // half the scaled time: two steps
    EXPECT_EQ(world().FindSystem<PhysicsSystem>()->StepCount(), steps + 2);
    EXPECT_LT(box->transform.Position().y, y);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    SceneObject* box = Spawn(R"({"name": "Box", "position": [0, 50, 0],
        "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]})");
    RigidBody* body = Get<RigidBody>(box);
    body->SetVelocity({1, 0, 0});
    StepPhysics(10);
    // The body has to take over the new position without treating the jump as motion. One more
    // step at 1 unit per second adds 0.02, hence 20.02.
    box->transform.SetPosition({20, 50, 0});
    StepPhysics(1);
    EXPECT_NEAR(box->transform.Position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
    SceneObject* box = Spawn(R"({"name": "Box", "position": [0, 10, 0],
        "components": [{"type": "RigidBody", "constraints": ["FreezePositionX", "FreezeRotation"]},
                       {"type": "BoxCollider"}]})");
    RigidBody* body = Get<RigidBody>(box);
    EXPECT_EQ(body->Constraints(),
              RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotation);
    // The push along x must have no effect while the same push along z moves the box, which tells
    // a frozen axis from a push that was never applied.
    body->AddForce({100, 0, 100}, ForceMode::Impulse);
    body->AddTorque({5, 5, 5}, ForceMode::Impulse);
    StepPhysics(10);
    // Compared exactly, since a frozen axis must not drift even slightly.
    EXPECT_EQ(box->transform.Position().x, 0.0f);
    EXPECT_GT(box->transform.Position().z, 1.0f);
    EXPECT_LT(box->transform.Position().y, 10.0f); // gravity still pulls
    EXPECT_NEAR(Quat::Angle(box->transform.Rotation(), Quat::Identity()), 0.0f, 1e-3f);
    // Lifting the constraints frees the axes.
    body->SetConstraints(RigidBodyConstraints::None);
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    StepPhysics(1);
    EXPECT_GT(box->transform.Position().x, 0.0f);
}

TEST_F(PhysicsTest, SwitchingToDynamicAtRunTimeLetsTheBodyFallAndTakeItsImpulse) {
    SceneObject* axe = Spawn(R"({"name": "Axe", "position": [0, 10, 0],
        "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}]})");
    RigidBody* body = Get<RigidBody>(axe);
    // Stepping while kinematic first makes sure that the switch happens to a body already in the
    // simulation.
    StepPhysics(20);
    EXPECT_EQ(axe->transform.Position(), Vec3(0, 10, 0));
    // As a thrown weapon is released: dynamic, gravity on, an impulse, all before the next step.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // The impulse comes before any step has seen the body as dynamic, and it must not be lost.
    // With mass 1 it gives a velocity of 3, and the 0.2 s of falling drops the axe by about 0.2,
    // below 9.9.
    body->AddForce({3, 0, 0}, ForceMode::Impulse);
    StepPhysics(10);
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-3f);
    EXPECT_LT(axe->transform.Position().y, 9.9f);
    body->SetIsKinematic(true);
    StepPhysics(1);
    // The pose is taken after one kinematic step; the ten steps that follow must not carry on the
    // old fall or throw.
    Vec3 held = axe->transform.Position();
    StepPhysics(10);
    EXPECT_EQ(axe->transform.Position(), held);
}

TEST_F(PhysicsTest, TemplatesAuthorBodiesAndColliders) {
    // One object carries two colliders, so the rays further down can tell the shapes apart by
    // whether triggers are included.
    SceneObject* o = Spawn(R"({"name": "Authored",
        "components": [
          {"type": "RigidBody", "mass": 2, "drag": 0.5, "useGravity": false, "isKinematic": true,
           "constraints": ["FreezePositionZ", "FreezeRotationX"], "interpolation": "Interpolate"},
          {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true},
          {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "X"}
        ]})");
    RigidBody* body = Get<RigidBody>(o);
    EXPECT_EQ(body->Mass(), 2.0f);
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(),
              RigidBodyConstraints::FreezePositionZ | RigidBodyConstraints::FreezeRotationX);
    EXPECT_EQ(body->Interpolation(), RigidBodyInterpolation::Interpolate);
    auto* box = Get<BoxCollider>(o);
    EXPECT_EQ(box->Size(), Vec3(1, 2, 1));
    EXPECT_EQ(box->Center(), Vec3(0, 1, 0));
    EXPECT_TRUE(box->IsTrigger());
    // The capsule lies along x: 3 long, so a ray along x meets it 1.5 from its centre.
    RaycastHit hit;
    // The height of 3 includes the round ends, so the near tip is at -1.5 and the ray from -5
    // travels 3.5.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vec3::Right(), hit, 10.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The trigger box stands on the object's centre, one unit up.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    // The box is centred at 1 with half height 1, so its top is at 2 and the ray from 5 travels 3.
    // The capsule's top, at 0.25, lies below it.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // The hit names the body even though it is kinematic and the collider is a trigger.
    EXPECT_EQ(hit.rigidBody, body);
}

TEST_F(PhysicsTest, BadAuthoredConstraintsAreReportedWithTheirPlace) {
    SceneObject* o = Spawn(
        R"({"name": "Bad", "components": [{"type": "RigidBody", "constraints": ["FreezeEverything"]}]})");
    // The log must give both the rejected value and the field it came from. The object is still
    // made, with its constraints left at None.
    EXPECT_TRUE(log.Contains("FreezeEverything", LogLevel::Error));
    EXPECT_TRUE(log.Contains("constraints", LogLevel::Error));
    EXPECT_EQ(Get<RigidBody>(o)->Constraints(), RigidBodyConstraints::None);
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransformAndWakeWhatRestsOnThem) {
    SceneObject* shelf =
        Spawn(R"({"name": "Shelf", "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]})");
    SceneObject* box = Spawn(R"({"name": "Box", "position": [0, 1, 0],
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})");
    // Five seconds let the box fall asleep. The assertion stops the test if it has not, because a
    // box still awake would fall without proving that the shelf woke it.
    StepPhysics(250);
    ASSERT_TRUE(Get<RigidBody>(box)->IsSleeping());
    shelf->transform.SetPosition({0, -3, 0});
    StepPhysics(100);
    // The shelf's top is now at -3 + 0.5 = -2.5, so the box rests with its centre at -2. Falling 3
    // units takes about 0.8 s of the 2 s allowed.
    EXPECT_NEAR(box->transform.Position().y, -2.0f, 0.05f);
}

} // namespace
