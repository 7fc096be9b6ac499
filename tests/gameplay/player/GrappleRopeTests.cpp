/*
 * Drives the rope alone, one counted frame at a time, from the shot through the growing, waving
 * line to the taut state. The line grows by elapsed time over duration while the wave shrinks from
 * 10, and the rope turns taut in the frame after the wave has died out, whether or not the line is
 * fully out. From then on the wave swings again and a target with a body can be pulled. The
 * fixture records the frame and collider of each taut signal, so tests can check both the timing
 * and that it comes once per shot.
 */
#include "support/TestWorld.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/player/GrappleRope.h"

#include <cmath>

using namespace engine;

namespace {

// A rope on its own: a hand at the origin, the end anchor and head model in the rope's tree, and
// targets to shoot at. One frame is 1/60 s.
class GrappleRopeTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject* host = world().CreateObject("Character");
        // The host stays inactive while it is wired, so the rope does not start up before its
        // line, anchor and head are set.
        host->SetActive(false);
        hand = world().CreateObject("Hand", &host->transform);
        SceneObject* end = world().CreateObject("EndRope", &host->transform);
        head = world().CreateObject("Head", &host->transform);
        line = world().CreateObject("Line", &host->transform)->AddComponent<LineRenderer>();
        line->SetEnabled(false);
        rope = host->AddComponent<GrappleRope>();
        rope->SetEnabled(false);
        rope->rope = line;
        rope->endRope = end;
        rope->obj = head;
        // A flat envelope of 1 leaves the wave at full strength along the whole line, unless a
        // test sets another curve.
        rope->shapeRope = AnimationCurve({{0.0f, 1.0f}});
        rope->OnTensioned.Add([this](Collider* c) {
            ++tensions;
            tensionFrame = frame;
            tensionCollider = c;
        });
        host->SetActive(true);
    }
    Collider* Target(Vec3 at, bool withBody = false) {
        SceneObject* target = world().CreateObject("Target");
        target->transform.SetPosition(at);
        // Gravity is off so that only a pull can give the body a velocity.
        if (withBody) target->AddComponent<RigidBody>()->SetUseGravity(false);
        return target->AddComponent<BoxCollider>();
    }
    void Fire(Collider* target, bool pull = false) {
        // The rope is enabled before the shot and is aimed at the target's centre, not at its
        // surface.
        rope->SetEnabled(true);
        rope->Shoot(hand, target->GetTransform().Position(), target, pull);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a taut signal raised during the step records the number
            // of the frame it happens in.
            ++frame;
            StepFrames(1);
        }
    }

    SceneObject* hand = nullptr;
    SceneObject* head = nullptr;
    LineRenderer* line = nullptr;
    GrappleRope* rope = nullptr;
    int frame = 0;
    int tensions = 0;
    int tensionFrame = 0;
    Collider* tensionCollider = nullptr;
};

TEST_F(GrappleRopeTest, ALongShotTurnsTautWhenTheWaveHasDiedOutBeforeTheLineIsFullyOut) {
    Collider* wall = Target({15, 0, 0});
    Fire(wall);
    // 15 units at 30 units per second.
    EXPECT_NEAR(rope->duration, 0.5f, 1e-5f);
    Frames(19);
    // The wave starts at 10: 10 - 19 x 0.5 = 0.5.
    EXPECT_NEAR(rope->waveSize, 0.5f, 1e-4f) << "0.5 less per frame";
    Frames(1);
    EXPECT_NEAR(rope->waveSize, 0.0f, 1e-4f);
    EXPECT_FALSE(rope->isTension);
    // Frame 20 brought the wave to zero, but the rope turns taut only in the next frame.
    Frames(1);
    EXPECT_TRUE(rope->isTension);
    EXPECT_EQ(tensions, 1);
    EXPECT_EQ(tensionFrame, 21);
    EXPECT_EQ(tensionCollider, wall);
    EXPECT_EQ(line->PositionCount(), 100);
    // The rope's time advances 0.02 s per frame, so after 21 frames it is 0.42 s, and 0.42 / 0.5 =
    // 0.84 of the way.
    EXPECT_NEAR(rope->GetRopeLength(), 0.84f * 15.0f, 0.2f);
    Frames(4);
    EXPECT_NEAR(rope->GetRopeLength(), 15.0f, 0.2f) << "full length in frame 25";
    Frames(60);
    EXPECT_EQ(tensions, 1) << "taut once per shot";
}

TEST_F(GrappleRopeTest, AShortShotDecaysThreeTimesAsFastOnceTheLineIsOut) {
    Fire(Target({2, 0, 0}));
    Frames(3);
    // The line needs 2 / 30 = 0.067 s. Three frames make 0.06 s, so it is still growing and the
    // wave has lost 3 x 0.5.
    EXPECT_NEAR(rope->waveSize, 8.5f, 1e-4f);
    Frames(1);
    // At 0.08 s the line is out and a frame now costs 1.5. From 7 the wave uses up the rest in
    // frames 5 to 9, which leaves frame 10 to turn taut.
    EXPECT_NEAR(rope->waveSize, 7.0f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(rope->isTension);
    Frames(1);
    EXPECT_TRUE(rope->isTension);
    EXPECT_EQ(tensionFrame, 10);
}

TEST_F(GrappleRopeTest, TheTautRopeWobblesBetweenItsBounds) {
    Fire(Target({2, 0, 0}));
    Frames(10);
    ASSERT_TRUE(rope->isTension);
    // Both start beyond the expected bounds, so the first sample replaces them.
    float low = 100, high = -100;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        low = std::min(low, rope->waveSize);
        high = std::max(high, rope->waveSize);
    }
    // The extremes are sampled once per frame and may be missed by a little, hence the tolerance.
    EXPECT_NEAR(high, 10.0f, 0.2f);
    EXPECT_NEAR(low, -10.0f, 0.2f);
}

TEST_F(GrappleRopeTest, TheLineGrowsFromTheHandAlongAWave) {
    rope->shapeRope = AnimationCurve::Linear(0, 0, 1, 1); // still at the hand
    Fire(Target({10, 0, 0}));
    Frames(5);
    const Vec3 first = line->GetPosition(0);
    EXPECT_LT(Vec3::Distance(first, hand->transform.Position()), 1e-4f);
    // Frame 5: 0.1 s of a 1/3 s line; every point within that share of the way.
    for (int i = 0; i < line->PositionCount(); ++i)
        EXPECT_LE(line->GetPosition(i).x, 10.0f * 0.3f + 1e-3f);
    // The head rides on the last of the 100 points, the growing tip of the line.
    EXPECT_LT(Vec3::Distance(head->transform.Position(), line->GetPosition(99)), 1e-4f);
    EXPECT_TRUE(head->ActiveSelf());
}

// Every point of the line sits on the wave: amplitude x sin(time x XTime + t x frequency) off the
// straight line, scaled by how far the line is out; while flying and, long after, while taut.
TEST_F(GrappleRopeTest, EveryPointOfTheLineSitsOnItsWave) {
    Fire(Target({10, 0, 0}));
    // The counts are totals for one shot: the second pass steps 595 more frames on top of the
    // first 5.
    for (int frames : {5, 600}) {
        Frames(frames == 5 ? 5 : 595);
        ASSERT_EQ(rope->isTension, frames == 600);
        // The wave has one frequency in flight and another once taut.
        const double k = rope->isTension ? rope->Xdelta2 : rope->Xdelta;
        // In frame 5 this is 0.1 / (1/3) = 0.3; long after the shot it is held at 1.
        const double grown = std::min(1.0, static_cast<double>(rope->moveTime) / rope->duration);
        ASSERT_EQ(line->PositionCount(), 100);
        for (int i = 0; i < 100; ++i) {
            const double t = i / 99.0;
            // The envelope is flat, so it does not appear as a factor. No frame may be stepped
            // before the comparison, because the phase depends on the current time.
            const double y = rope->waveSize * std::sin(Time::Now() * rope->XTime + t * k) * grown;
            EXPECT_NEAR(line->GetPosition(i).y, y, 1e-4) << "point " << i << " after " << frames << " frames";
            EXPECT_NEAR(line->GetPosition(i).x, 10.0 * t * grown, 1e-4);
        }
    }
}

TEST_F(GrappleRopeTest, AChangedEnvelopeOrPointCountShapesTheLineFromTheNextFrame) {
    Fire(Target({10, 0, 0}));
    Frames(5);
    ASSERT_EQ(line->PositionCount(), 100);
    // The flat envelope swings the hand's end of the line off the straight line too.
    EXPECT_GT(std::fabs(line->GetPosition(0).y), 1e-3f);

    // Still over the first fifth of the line, then a full swing.
    rope->shapeRope = AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.2f, 1.0f}, {1.0f, 1.0f}});
    Frames(1);
    EXPECT_LT(Vec3::Distance(line->GetPosition(0), hand->transform.Position()), 1e-4f)
        << "no swing at the hand under the new envelope";
    // Point 19 lies at 19 / 99 = 0.19 of the line, just before the envelope's jump at 0.2, so its
    // swing is exactly zero.
    EXPECT_EQ(line->GetPosition(19).y, 0.0f);
    EXPECT_GT(std::fabs(line->GetPosition(99).y), 1e-3f);

    // Ten points spread over the same envelope: all but the first two swing.
    rope->percision = 10;
    Frames(1);
    ASSERT_EQ(line->PositionCount(), 10);
    // With ten points, the second lies at 1/9 = 0.11, under the jump, and the third at 2/9 = 0.22,
    // past it.
    EXPECT_EQ(line->GetPosition(1).y, 0.0f);
    int swinging = 0;
    for (int i = 2; i < 10; ++i)
        swinging += std::fabs(line->GetPosition(i).y) > 1e-4f;
    // Eight points lie past the jump; up to two may happen to sit where the wave crosses zero.
    EXPECT_GE(swinging, 6);
    EXPECT_LT(Vec3::Distance(head->transform.Position(), line->GetPosition(9)), 1e-4f);
}

TEST_F(GrappleRopeTest, DisablingHidesTheLineAndTheHead) {
    Fire(Target({4, 0, 0}));
    Frames(2);
    EXPECT_TRUE(line->Enabled());
    // The checks follow without a frame in between, so disabling must clear the line and hide the
    // head at once.
    rope->SetEnabled(false);
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FALSE(head->ActiveSelf());
}

TEST_F(GrappleRopeTest, APullableTargetIsPulledTowardsTheHandOnlyOnceTautAndOnlyWithABody) {
    Collider* box = Target({6, 2, 0}, true);
    Fire(box, true);
    Frames(5);
    EXPECT_EQ(box->AttachedRigidBody()->Velocity(), Vec3::Zero()) << "not while the rope flies";
    // The frame limit keeps the loop from running forever if the rope never turns taut.
    while (!rope->isTension && frame < 60)
        Frames(1);
    ASSERT_TRUE(rope->isTension);
    // Set in the frame the rope turns taut; aimed from the body at the hand.
    const Vec3 v = box->AttachedRigidBody()->Velocity();
    const Vec3 toHand = (hand->transform.Position() - box->AttachedRigidBody()->Position()).Normalized();
    EXPECT_NEAR(v.Length(), 50.0f, 0.01f);
    EXPECT_NEAR(Vec3::Dot(v.Normalized(), toHand), 1.0f, 1e-4f);

    Collider* still = Target({-6, 0, 0});
    // The pull is requested here too; the missing body alone keeps the target in place.
    Fire(still, true);
    EXPECT_NO_FATAL_FAILURE(Frames(30));
    EXPECT_EQ(still->GetTransform().Position(), Vec3(-6, 0, 0)) << "no body, no pull";
}

TEST_F(GrappleRopeTest, TheAnchorFollowsTheTargetAndOutlivesIt) {
    Collider* target = Target({5, 0, 0});
    Fire(target);
    Frames(2);
    target->GetTransform().Translate({0, 1, 0}, true);
    Frames(1);
    EXPECT_LT(Vec3::Distance(rope->endRope->transform.Position(), Vec3(5, 1, 0)), 1e-4f);

    // The anchor must not hang under the target, or it would be destroyed with it. It keeps the
    // last position it followed, and the next shot uses it again.
    world().Destroy(&target->Owner());
    Frames(2);
    ASSERT_TRUE(rope->endRope) << "the anchor is the rope's";
    EXPECT_LT(Vec3::Distance(rope->endRope->transform.Position(), Vec3(5, 1, 0)), 1e-4f);

    Collider* next = Target({-3, 0, 0});
    Fire(next);
    Frames(1);
    EXPECT_LT(Vec3::Distance(rope->endRope->transform.Position(), Vec3(-3, 0, 0)), 1e-4f);
}

} // namespace
