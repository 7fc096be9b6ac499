/*
 * Follows an enemy that walks between two way-points: speeding up, braking, turning, waiting and
 * setting off again. PatrolJson builds the level and Make spawns it, then logs the patrol's
 * arrivals and departures as text, so a test can compare whole sequences. An "end" entry carries
 * the index of the way-point reached and a "start" entry the one headed for next. Most tests step
 * until an entry appears and then look at the directions, clip and position at that moment.
 */
#include "EnemyFixture.h"

#include "core/common/Animation.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;

namespace {

// A level-like nest of the enemy template, patrolling between the way-points P0 and P1 and
// starting on P1.
std::string PatrolJson(Vec3 p0, Vec3 p1, float delay = 1.0f) {
    // The "." key addresses the template's own root object, and each $ref names a sibling object
    // in the same level. The enemy is placed on P1, so with P0 first in the list its first walk is
    // from P1 to P0.
    Json j = {{"name", "Patrol"},
              {"children",
               {{{"$template", "Enemies/Normal"},
                 {"name", "Enemy"},
                 {"position", {p1.x, p1.y, p1.z}},
                 {"overrides",
                  {{".",
                    {{"PatrolNormalEnemy", {{"isMovable", true}}},
                     {"MoveEnemy",
                      {{"listNodeData",
                        {{{"point", {{"$ref", "P0"}}}, {"delay", delay}},
                         {{"point", {{"$ref", "P1"}}}, {"delay", delay}}}}}}}}}}},
                {{"name", "P0"}, {"position", {p0.x, p0.y, p0.z}}},
                {{"name", "P1"}, {"position", {p1.x, p1.y, p1.z}}}}}};
    return j.dump();
}

class PatrolTest : public EnemyTest {
protected:
    void Make(const std::string& json) {
        SceneObject* root = Spawn(json);
        enemy = root->GetComponentInChildren<PatrolNormalEnemy>();
        ASSERT_NE(enemy, nullptr);
        patrol = enemy->moveEnemy.Get();
        ASSERT_NE(patrol, nullptr);
        // The listeners are added after the spawn, so anything raised while the level is being
        // built is not logged.
        patrol->OnMoveToPointEnd.Add([this](int i) { events.push_back("end " + std::to_string(i)); });
        patrol->OnMoveToPointStart.Add([this](int i) { events.push_back("start " + std::to_string(i)); });
    }
    float X() const { return enemy->GetTransform().Position().x; }
    const std::string& ClipNow() const { return enemy->animController->CurrentAnim(); }
    float Yaw() const { return enemy->GetTransform().EulerAngles().y; }

    PatrolNormalEnemy* enemy = nullptr;
    MoveEnemy* patrol = nullptr;
    std::vector<std::string> events;
};

TEST_F(PatrolTest, WalksToTheFirstWayPointAcceleratingAndSlowingNearIt) {
    Make(PatrolJson({0, 0, 0}, {4, 0, 0}));
    EXPECT_TRUE(patrol->Enabled());
    EXPECT_EQ(ClipNow(), Clip::Walk);
    // The first way-point lies to the left: face and body turn at once, the cone with them.
    EXPECT_EQ(enemy->FaceDirection(), Direction::Left);
    EXPECT_EQ(enemy->BodyDirection(), Direction::Left);
    EXPECT_LT(enemy->attackArea->Direction().x, 0.0f);

    StepPhysics(25);
    // The 25 steps are half a second, so at an acceleration of 1.2 the speed is 0.6, still short
    // of the top speed of 1 checked below.
    EXPECT_NEAR(patrol->speed, 1.2f * 0.5f, 0.03f);
    EXPECT_NEAR(Yaw(), 270.0f, 0.5f) << "the body has turned in real time";
    float fastest = 0.0f;
    bool slowedNear = false;
    // The loop ends at the first arrival. The bound at -1 ends it as well if the enemy overshoots
    // the way-point at 0, so the checks below fail instead of the test running on.
    while (events.empty() && X() > -1.0f) {
        StepPhysics(1);
        fastest = std::max(fastest, patrol->speed);
        // With a top speed of 1, anything under 0.99 within 0.3 of the way-point means that it is
        // braking.
        if (std::fabs(X()) < 0.3f && patrol->speed < 0.99f) slowedNear = true;
        ASSERT_LT(world().Times().time, 20.0) << "never arrived";
    }
    EXPECT_FLOAT_EQ(fastest, 1.0f);
    EXPECT_TRUE(slowedNear);
    EXPECT_EQ(events, (std::vector<std::string>{"end 0"}));
    EXPECT_LT(std::fabs(X()), 0.01f);
    EXPECT_EQ(ClipNow(), Clip::Walk_Turn);
}

TEST_F(PatrolTest, TurnsAtTheWayPointAndLeavesOnlyOnceTheDelayAndTheTurnAreOver) {
    Make(PatrolJson({0, 0, 0}, {4, 0, 0}, 0.2f));
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 20.0f));
    ASSERT_TRUE(patrol->isTurn);

    // The delay (0.2 s) is over long before the turn clip (1 s) ends.
    StepPhysics(20);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(enemy->FaceDirection(), Direction::Right) << "the clip flips the face first";
    // The face turns during the clip and the body only with the departure. Between the two they
    // point in opposite directions.
    EXPECT_EQ(enemy->BodyDirection(), Direction::Left);

    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }, 2.0f));
    EXPECT_EQ(events[1], "start 1");
    EXPECT_FALSE(patrol->isTurn);
    EXPECT_EQ(enemy->BodyDirection(), Direction::Right);
    EXPECT_GT(enemy->attackArea->Direction().x, 0.0f);
    EXPECT_EQ(ClipNow(), Clip::Walk);

    // The rotation is squared to the body's yaw over a few physics steps.
    StepPhysics(20);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    EXPECT_GT(X(), 0.05f) << "walking back towards the second way-point";
}

TEST_F(PatrolTest, LeavesAfterTheDelayWhenItOutlastsTheTurn) {
    Make(PatrolJson({0, 0, 0}, {4, 0, 0}, 3.0f));
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 20.0f));
    // After 2 s the one-second turn is over but the 3 s delay is not, so the delay alone holds the
    // enemy back. The departure must follow within the next 1.5 s.
    StepSeconds(2.0f);
    EXPECT_FALSE(patrol->isTurn);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(StepUntil([&] { return events.size() == 2; }, 1.5f));
}

TEST_F(PatrolTest, AWayPointStraightAboveIsReachedAtOnce) {
    // The way-point is 3 units above the enemy at the same x. The height does not count towards
    // the distance, so it is reached in the first step without walking.
    Make(PatrolJson({4, 3, 0}, {4, 0, 0}));
    StepPhysics(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end 0"}));
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
}

TEST_F(PatrolTest, AnEmptyWayPointListLeavesTheEnemyStanding) {
    enemy = SpawnEnemy("Enemies/Normal", {3, 0, 0});
    patrol = enemy->moveEnemy.Get();
    // PatrolJson sets this flag through an override. Here it is set by hand, so that the empty
    // list is what keeps the enemy in place.
    enemy->isMovable = true;
    enemy->SetMovable(true);
    StepSeconds(2.0f);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    EXPECT_EQ(patrol->target, nullptr);
}

TEST_F(PatrolTest, DisablingFreezesThePatrolAndEnablingTurnsBackToTheWayPoint) {
    Make(PatrolJson({0, 0, 0}, {4, 0, 0}));
    StepSeconds(1.0f);
    // The position is compared for equality a second later, so the enemy may not even slide to a
    // halt after this call.
    enemy->SetMovable(false);
    const float stopped = X();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(X(), stopped);

    // Turned the other way meanwhile (by the character, say): resuming faces the way-point again.
    enemy->FlipFace();
    enemy->FlipBody();
    enemy->SetMovable(true);
    EXPECT_EQ(enemy->FaceDirection(), Direction::Left);
    EXPECT_EQ(enemy->BodyDirection(), Direction::Left);
    StepSeconds(0.5f);
    EXPECT_LT(X(), stopped);
}

TEST_F(PatrolTest, TheAuthoredPatrolVariantWalksBetweenItsWayPoints) {
    enemy = SpawnEnemy("Enemies/NormalPatrol", {0, 0, 0});
    patrol = enemy->moveEnemy.Get();
    patrol->OnMoveToPointEnd.Add([this](int i) { events.push_back("end " + std::to_string(i)); });
    patrol->OnMoveToPointStart.Add([this](int i) { events.push_back("start " + std::to_string(i)); });
    ASSERT_TRUE(StepUntil([&] { return events.size() >= 4; }, 30.0f));
    // After the last way-point the patrol goes back to index 0, which the final entry shows.
    EXPECT_EQ(events, (std::vector<std::string>{"end 0", "start 1", "end 1", "start 0"}));
    EXPECT_NEAR(enemy->GetTransform().Position().y, 0.0f, 0.05f) << "it stays on the floor";
}

} // namespace
