/*
 * Exercises objects that move or switch on their own: levers, doors, moving platforms, swings, a
 * hanging weight and a waypoint mover. Levers raise events, doors react to them, and the character
 * is held or dropped as a result, so several tests follow one action through more than one object.
 * Motion is checked by stepping simulated time to points just before and after a stage should end.
 * Where a sequence is restarted midway, the expected value depends on all the steps taken before
 * it.
 */
#include "ObjectWorld.h"

#include "core/common/GameSound.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "gameplay/objects/Door.h"
#include "gameplay/objects/DoorListener.h"
#include "gameplay/objects/Dumbbell.h"
#include "gameplay/objects/MovingObject.h"
#include "gameplay/objects/PingPongMove.h"
#include "gameplay/objects/RotateLoopWithPause.h"
#include "gameplay/objects/Switch.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"

#include <cmath>

using namespace engine;
using GameResources::Scripts::GamePlay::Objects::Switch;
using Quenworth::Scripts::Component::PingPongMove;

namespace {

class MechanismTest : public ObjectWorld {
protected:
    void Spawn(Vec3 at) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        StepFrames(2);
    }
    // Turns the engine's 0 to 360 reading into a signed angle so that it can be compared with -45
    // directly: 315 becomes -45, while 45 stays 45. The angle is local, so the lever's own
    // placement does not enter into it.
    static float LeverZ(Switch* lever) {
        float z = lever->toggle->transform.LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

// The lever changes state at the hit, while its visible turn takes a second more, so the two are
// checked separately.
TEST_F(MechanismTest, AShotLeverTogglesAtOnceAndTheCharacterStaysPut) {
    Spawn({0, 0, 0});
    SceneObject* level = Level(R"([{"$template": "Objects/Switch", "name": "Lever", "position": [0.36, 6, 0],
                                     "rotation": [180, 0, 0]}])");
    Switch* lever = level->transform.Find("Lever")->Owner().GetComponent<Switch>();
    int on = 0;
    lever->OnSwitchOn.Add([&] { ++on; });
    Aim({0, 60});
    ASSERT_TRUE(StepUntil([&] { return lever->IsOn(); }, 0.5f, 0.01f));
    EXPECT_EQ(on, 1);
    // The result is left unasserted because no landing is expected; the call just gives an
    // unwanted journey time to happen before the position is compared.
    StepUntilLanded();
    EXPECT_NEAR(player->GetTransform().Position().y, 0.0f, 1e-3f) << "no travel to a lever";
    EXPECT_FALSE(player->grapplingGun->grappleRope->Enabled());
    StepSeconds(1.1f);
    EXPECT_NEAR(LeverZ(lever), -45.0f, 0.5f) << "turned to the on angle in 1 s";
}

// Two turns overlap here. The first runs from 0 to 1.0 s and the second from 0.4 to 1.4 s; the
// final check at 0.4 + 0.7 + 0.5 = 1.6 s comes after both, so the later turn must have the last
// word.
TEST_F(MechanismTest, TogglingALeverTwiceWithinASecondEndsAtTheOffAngle) {
    SceneObject* object = Place("Objects/Switch", {0, 3, 0});
    Switch* lever = object->GetComponent<Switch>();
    StepFrames(1);
    lever->Toggle();
    StepSeconds(0.4f);
    lever->Toggle();
    EXPECT_FALSE(lever->IsOn());
    StepSeconds(0.7f);
    // The first turn ends first, the second (started later) last.
    StepSeconds(0.5f);
    EXPECT_NEAR(LeverZ(lever), 45.0f, 0.5f);
}

TEST_F(MechanismTest, ADoorOpensFromItsLeverShrinkingItsLeavesAndClosesBack) {
    SceneObject* object = Place("Objects/Door", {2, 0, 0});
    Door* door = object->GetComponent<Door>();
    Switch* lever = door->switchDoor.Get();
    DoorListener* right = door->rightDoor.Get();
    DoorListener* left = door->leftDoor.Get();
    int opened = 0;
    // Counts how often an opening really starts, as seen by one leaf. Together with the gate sound
    // it tells a genuine restart from a repeated call that was ignored.
    right->OnOpen.Add([&] { ++opened; });
    StepFrames(1);

    lever->TurnOn();
    EXPECT_TRUE(door->isOpen);
    EXPECT_FALSE(right->col->Enabled());
    EXPECT_FALSE(left->col->Enabled());
    EXPECT_EQ(audio->Count(GameSound::Gate), 1);
    EXPECT_EQ(opened, 1);
    StepSeconds(0.5f);
    const float half = right->GetTransform().LocalScale().z;
    EXPECT_NEAR(half, 0.5f, 0.03f) << "1 unit of scale per second";
    EXPECT_FLOAT_EQ(left->GetTransform().LocalScale().z, half);

    door->OnOpen(); // opening while open starts no second sequence
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(audio->Count(GameSound::Gate), 1);

    // Reversing halfway must continue from the present scale and not jump. From about 0.5 the leaf
    // grows for 0.2 s to about 0.7, then shrinks again once the lever is turned back on.
    lever->TurnOff();
    EXPECT_TRUE(right->col->Enabled()) << "closing re-enables the leaves at once";
    EXPECT_NEAR(right->GetTransform().LocalScale().z, half, 0.02f);
    StepSeconds(0.2f);
    lever->TurnOn(); // the opening restarts from the current scale
    const float resumed = right->GetTransform().LocalScale().z;
    EXPECT_NEAR(resumed, half + 0.2f, 0.04f);
    EXPECT_EQ(opened, 2);
    // Closing the remaining 0.7 takes 0.7 s, so a full second also shows that the scale stops
    // exactly at 0 and does not go negative. The last closing gets 1.1 s for the one unit back to
    // 1.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalScale().z, 0.0f);
    lever->TurnOff();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalScale().z, 1.0f);
}

// Both cases begin by clinging to the left leaf; the second then moves on to the ceiling. This
// separates having once shot the leaf from still hanging on it, and the opening may drop the
// character in the latter case alone.
TEST_F(MechanismTest, OpeningADoorDropsACharacterClingingToItsLeafOnly) {
    struct Case {
        const char* name;
        Vec2 drag;
        bool falls;
    };
    // The door's left leaf spans x 1.35 to 1.65, y 0 to 3; the character shoots it or the wall.
    const Case cases[] = {{"clings to the leaf", {60, 0}, true}, {"clings to the ceiling", {0, 60}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Spawn({-4, 0, 0});
        SceneObject* object = Place("Objects/Door", {2, 0, 0});
        Door* door = object->GetComponent<Door>();
        Aim({60, 0}); // every case shoots the leaf once, so the leaf holds the gun's callback
        ASSERT_TRUE(StepUntilLanded());
        ASSERT_EQ(player->moveTarget.Get(), &door->leftDoor->Owner());
        if (!c.falls) {
            Aim(c.drag);
            ASSERT_TRUE(StepUntilLanded());
        }
        ASSERT_FALSE(player->isFall);
        door->switchDoor->TurnOn();
        // A dropped character may be in either state right after the lever turns, so both are
        // accepted. No frame is stepped in between, which means the drop must happen within
        // TurnOn.
        EXPECT_EQ(player->isFall || player->isHit, c.falls);
    }
}

// Moving B to (0, 3, 0) makes the lift run vertically, so riding along shows up as a constant
// height difference. Adoption is checked on both sides: the carrier names the character and the
// character's parent is the platform.
TEST_F(MechanismTest, APlatformCarriesTheCharacterThatLandedOnItUntilItsRopeIsNextTaut) {
    Spawn({-4, 0, 0});
    SceneObject* level =
        Level(R"([{"$template": "Objects/MovingPlatform", "name": "Lift", "position": [2, 3, 0],
        "overrides": {"Platform": {"PingPongMove": {"maxSpeed": 2}}, "B": {"$object": {"position": [0, 3, 0]}}}}])");
    SceneObject* platform = &level->transform.Find("Lift/Platform")->Owner();
    MovingObject* carrier = platform->GetComponent<MovingObject>();
    Aim({60, 22}); // onto the platform's left end
    ASSERT_TRUE(StepUntilLanded());
    ASSERT_EQ(carrier->childObject.Get(), &player->Owner()) << "adopted when the rope let go";
    EXPECT_EQ(player->GetTransform().Parent(), &platform->transform);
    const float offset = player->GetTransform().Position().y - platform->transform.Position().y;
    StepSeconds(1.0f);
    EXPECT_NEAR(player->GetTransform().Position().y - platform->transform.Position().y, offset, 1e-3f)
        << "rides with the platform";
    Aim({-60, 0});
    ASSERT_TRUE(StepUntil([&] { return player->isMove; }, 2.0f));
    EXPECT_EQ(carrier->childObject.Get(), nullptr) << "released when the rope is taut again";
    EXPECT_NE(player->GetTransform().Parent(), &platform->transform);
}

// A speed of 2 gives a swing of 1 / 2 = 0.5 s, so one cycle is 0.5 + 1 + 0.5 + 1 = 3 s. The checks
// fall at about 0.55, 1.45, 2.05, 2.95 and 3.10 s, close to the ends of the stages, so a small
// drift in timing is enough to fail one.
TEST_F(MechanismTest, ASwingWithSpeedTwoAndOneSecondPausesRepeatsEveryThreeSeconds) {
    SceneObject* object = Place("Objects/RotateLoopWithPause", {0, 4, 0});
    RotateLoopWithPause* swing = object->GetComponent<RotateLoopWithPause>();
    swing->rotationSpeed = 2.0f;
    StepFrames(1);
    const Quat start = swing->fromRotation;
    auto angleTo = [&](const Quat& q) { return Quat::Angle(object->transform.Rotation(), q); };
    // Swing 0 to 0.5 s, pause to 1.5 s, swing back to 2 s, pause to 3 s.
    StepSeconds(0.55f);
    EXPECT_LT(angleTo(swing->toRotation), 0.5f) << "at the far end after 0.5 s";
    StepSeconds(0.9f);
    EXPECT_LT(angleTo(swing->toRotation), 0.5f) << "paused there for 1 s";
    StepSeconds(0.6f);
    EXPECT_LT(angleTo(start), 0.5f) << "back after 2 s";
    StepSeconds(0.9f);
    EXPECT_LT(angleTo(start), 0.5f) << "paused again";
    StepSeconds(0.15f);
    EXPECT_GT(angleTo(start), 10.0f) << "the next swing begins at 3 s";
}

TEST_F(MechanismTest, TouchingADumbbellTwiceReleasesItOnce) {
    Spawn({-4, 0, 0});
    SceneObject* object = Place("Objects/Dumbbell", {2, 5, 0});
    Dumbbell* dumbbell = object->GetComponent<Dumbbell>();
    Aim({60, 0}); // travelling right under the hook, through the chain
    ASSERT_TRUE(StepUntil([&] { return dumbbell->isActivated; }, 2.0f));
    EXPECT_FALSE(object->GetComponent<BoxCollider>()->Enabled());
    // Just one of the two bodies is let go: the activating one stays kinematic while the weight
    // becomes free to fall.
    EXPECT_TRUE(dumbbell->activateRig->IsKinematic());
    EXPECT_FALSE(dumbbell->rigDumbbell->IsKinematic());
    const float top = dumbbell->rigDumbbell->GetTransform().Position().y;
    // A second release by direct call, standing in for another touch. The sound count of one shows
    // that it had no effect.
    dumbbell->ActivateDumbbell();
    EXPECT_EQ(audio->Count(GameSound::ChainBreak), 1);
    StepSeconds(0.5f, 0.02f);
    EXPECT_LT(dumbbell->rigDumbbell->GetTransform().Position().y, top - 0.5f) << "the weight falls";
    EXPECT_NEAR(dumbbell->rigDumbbell->GetTransform().Position().z, 0.0f, 1e-4f);
}

// A mover without waypoints must leave its object exactly in place and must not fail when it is
// updated for a second.
TEST_F(MechanismTest, AnEmptyMoverDoesNothing) {
    SceneObject* object = world().CreateObject("Mover");
    object->transform.SetPosition({1, 2, 0});
    auto* mover = object->AddComponent<PingPongMove>();
    StepSeconds(1.0f, 0.02f);
    EXPECT_EQ(mover->countPointMove, 0);
    EXPECT_EQ(object->transform.Position(), Vec3(1, 2, 0));
}

TEST_F(MechanismTest, AMoverEasesOutAndInOverThreeUnitsWaitsHalfASecondThenHeadsBack) {
    SceneObject* level =
        Level(R"([{"$template": "Objects/MovingPlatform", "name": "Lift", "position": [-3, 5, 0]}])");
    SceneObject* platform = &level->transform.Find("Lift/Platform")->Owner();
    PingPongMove* mover = platform->GetComponent<PingPongMove>();
    ASSERT_EQ(mover->listNodeData.size(), 2u);
    // The index is set before the mover is switched off and on, and no frame runs in between, so
    // the first step already heads for B at x = 0.
    mover->indexPoint = 1; // from A towards B, 3 units to the right
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    std::vector<int> left;
    // Records the waypoint index passed to the callback. The later checks show that it fires when
    // the wait ends and the mover sets off, not on arrival, and that it carries the index of the
    // next waypoint.
    mover->OnMoveToPointFinish.Add([&](int index) { left.push_back(index); });

    StepSeconds(0.5f, 0.02f);
    EXPECT_NEAR(mover->speed, 0.6f, 0.03f) << "1.2 per second";
    StepSeconds(1.0f, 0.02f);
    EXPECT_NEAR(mover->speed, 1.0f, 1e-4f) << "cruising";
    // Accelerating to 1 takes 0.83 s over 0.42 units, cruising to 0.5 units short takes 2.08 s,
    // slowing to 0.2 takes 0.67 s over 0.4 units and the last 0.1 units at 0.2 take 0.5 s.
    const float start = Time::Now() - 1.5f;
    ASSERT_TRUE(
        StepUntil([&] { return std::fabs(platform->transform.Position().x - 0.0f) < 0.001f; }, 4.0f, 0.02f));
    // The start time was set 1.5 s back because 0.5 + 1.0 s of travel had already been stepped.
    // The stages add up to 0.83 + 2.08 + 0.67 + 0.5 = 4.08 s.
    EXPECT_NEAR(Time::Now() - start, 4.08f, 0.1f);
    EXPECT_NEAR(mover->speed, 0.2f, 1e-4f);
    EXPECT_TRUE(left.empty());
    StepSeconds(0.46f, 0.02f);
    EXPECT_TRUE(left.empty()) << "waits the delay";
    StepSeconds(0.1f, 0.02f);
    EXPECT_EQ(left, std::vector<int>{0}) << "then leaves for A";
    StepSeconds(0.3f, 0.02f);
    EXPECT_LT(platform->transform.Position().x, 0.0f);
}

// The direction to a waypoint straight above is 90 degrees, and the mover subtracts 90 from it, so
// the expected z rotation is 0. The target is asserted first because the angle would say nothing
// if the mover were still aimed at A.
TEST_F(MechanismTest, AMoverFacingItsNextWaypointStraightAboveTurnsByNinetyMinusNinety) {
    SceneObject* level =
        Level(R"([{"$template": "Objects/MovingPlatform", "name": "Lift", "position": [0, 2, 0],
        "overrides": {"Platform": {"PingPongMove": {"controlDirection": true, "mode": "Direction2D"}},
                      "B": {"$object": {"position": [0, 3, 0]}}}}])");
    SceneObject* platform = &level->transform.Find("Lift/Platform")->Owner();
    PingPongMove* mover = platform->GetComponent<PingPongMove>();
    StepSeconds(0.6f, 0.02f); // waits at A, then turns to B above
    ASSERT_EQ(mover->target.Get(), &level->transform.Find("Lift/B")->Owner());
    EXPECT_NEAR(platform->transform.EulerAngles().z, 0.0f, 1e-3f);
}

} // namespace
