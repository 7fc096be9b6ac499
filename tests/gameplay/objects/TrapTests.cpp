/*
 * Places spikes, lasers and a kill zone from their templates and checks what they do to health,
 * beam and lamp as frames are stepped by hand. The targets are the real character, a real enemy,
 * or kinematic dummies with 100 health that move only when a test sets their position. Spike and
 * single-laser waits are counted in real time, while the laser pair's colour cycle is checked
 * against game time. Health is never reset inside a test, so each expected value builds on the
 * hits before it.
 */
#include "ObjectWorld.h"

#include "core/common/Method.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/objects/KillObject.h"
#include "gameplay/objects/Laser.h"
#include "gameplay/objects/LaserCouple.h"
#include "gameplay/objects/Spike.h"

#include <string>
#include <vector>

using namespace engine;
using GameResources::Scripts::Common::Method;

namespace {

class TrapTest : public ObjectWorld {
protected:
    void Post(EventID id) { EventDispatcher::Instance()->PostEvent(id); }
    std::vector<std::string> CausesOf(SceneObject* target) {
        auto causes = std::make_shared<std::vector<std::string>>();
        target->GetComponentInParent<HealthController>()->OnTakeDamage.Add(
            [causes](Vec3, Vec3, int, const std::string& cause) { causes->push_back(cause); });
        _causes.push_back(causes);
        return {};
    }
    std::vector<std::shared_ptr<std::vector<std::string>>> _causes;
};

TEST_F(TrapTest, ACharacterLandingOnSpikesTakesTenAtTheFirstContact) {
    // The rope passes through the spikes to the floor beneath, so the character lands among them.
    Place("Objects/Spike", {1, 0, 0});
    // Spikes are harmless until this event has been posted, so it must come before the landing.
    Post(EventID::PlayGame);
    Block("Ledge", {-5, 3.5f, 0}, {2, 1, 4});
    ASSERT_NE(SpawnPlayer({-4.5f, 4, 0}), nullptr);
    StepFrames(2);
    std::vector<std::string> causes;
    player->healthController->OnTakeDamage.Add(
        [&](Vec3, Vec3, int, const std::string& cause) { causes.push_back(cause); });
    Aim({50, -50});
    ASSERT_TRUE(StepUntil([&] { return !causes.empty(); }, 2.0f));
    EXPECT_EQ(player->GetCurrentHealth(), 0);
    // Stepping stops at the first recorded hit, so one entry means that a single contact emptied
    // the character's health.
    EXPECT_EQ(causes, std::vector<std::string>{Method::Trap});
}

TEST_F(TrapTest, SpikesHurtOnlyWhileALevelIsPlayedAndAtMostOnceEveryHalfSecondOfRealTime) {
    Place("Objects/Spike", {0, 0, 0});
    SceneObject* target = Dummy("Target", {0, 3, 0});
    // The box is 1.6 high, so a centre at 1.29 puts its bottom at 0.49; at height 3 the bottom is
    // at 2.2, clear of the spikes.
    const Vec3 on(0, 1.29f, 0); // the dummy's bottom in the spikes
    const Vec3 off(0, 3, 0);
    // One touch takes 0.08 s. The two steps spent away end the contact, so the next call counts as
    // a new entry.
    auto touch = [&] {
        target->transform.SetPosition(on);
        StepFrames(2, 0.02f);
        target->transform.SetPosition(off);
        StepFrames(2, 0.02f);
    };
    struct Step {
        const char* what;
        float waitRealSeconds;
        EventID post;
        int expectedHealth;
    };
    // The second touch comes under 0.2 s after the first hit and is ignored; the third comes well
    // over 0.5 s after it and hurts. The last row waits 0.6 s, so the half-second limit cannot
    // explain the missing damage, only EndGame can.
    const Step steps[] = {
        {"before PlayGame", 0.0f, EventID::None, 100},   {"first touch in play", 0.0f, EventID::PlayGame, 90},
        {"again within 0.5 s", 0.1f, EventID::None, 90}, {"again after 0.5 s", 0.5f, EventID::None, 80},
        {"after EndGame", 0.6f, EventID::EndGame, 80},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.post != EventID::None) Post(s.post);
        StepSeconds(s.waitRealSeconds);
        touch();
        EXPECT_EQ(Health(target), s.expectedHealth);
    }
}

TEST_F(TrapTest, AFixedLaserHurtsWhatItTouchesEveryTwoSecondsOfRealTimeEvenInSlowMotion) {
    SceneObject* laser = Place("Objects/Laser", {-6, 1, 0});
    SceneObject* target = Dummy("Target", {2, 1, 0});
    // At a tenth of the speed, two real seconds are only 0.2 s of game time, so a laser timed by
    // game time would miss the second hit below.
    Time::SetTimeScale(0.1f);
    StepFrames(1);
    EXPECT_EQ(Health(target), 90) << "the first touch hurts";
    Laser* beam = laser->GetComponent<Laser>();
    // The dummy is 0.6 wide and centred at x = 2, so its near face is at 2 - 0.3 = 1.7.
    EXPECT_NEAR(beam->endPosition.x, 1.7f, 1e-3f) << "the beam stops at the target's face";
    EXPECT_NEAR(beam->lineRenderer->GetPosition(1).x, 1.7f, 1e-3f);
    EXPECT_NEAR(beam->fxHit->transform.Position().x, 1.7f, 1e-3f);
    StepSeconds(1.9f);
    EXPECT_EQ(Health(target), 90);
    // This brings the wait since the first hit to 2.05 s, just past the interval.
    StepSeconds(0.15f);
    EXPECT_EQ(Health(target), 80);
    Time::SetTimeScale(1.0f);

    target->transform.SetPosition({2, 6, 0});
    StepFrames(1);
    EXPECT_NEAR(beam->endPosition.x, 7.5f, 1e-3f) << "past the target to the wall";
    EXPECT_EQ(Health(target), 80);
}

TEST_F(TrapTest, ALaserPairTurnsYellowAtTenRedAtTwentyGreenAtThirtyAndHurtsOnlyWhileRed) {
    SceneObject* pair = Place("Objects/LaserCouple", {-3, 1, 0});
    LaserCouple* laser = pair->GetComponent<LaserCouple>();
    // Both dummies stand in one line, so equal health later shows that the first does not shield
    // the second, unlike with the single laser.
    SceneObject* first = Dummy("First", {-1, 1, 0});
    SceneObject* second = Dummy("Second", {0, 1, 0});
    MeshRenderer* lamp = laser->indicatorLightLeft.Get();
    const Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

    struct Phase {
        const char* what;
        float until; // game time
        LaserState state;
        Color lamp;
        bool beam;
        int health;
    };
    // Hits at 20, 22, 24, 26 and 28 s take 10 each, which gives 90 just after 20 s and 50 before
    // 30 s. The last row stays at 50 because the beam is off again.
    const Phase phases[] = {
        {"green", 9.9f, LaserState::Green, Color(0, 1, 0, 1), false, 100},
        {"yellow", 19.9f, LaserState::Yellow, yellow, false, 100},
        {"red", 20.1f, LaserState::Red, Color(1, 0, 0, 1), true, 90},
        {"still red", 29.9f, LaserState::Red, Color(1, 0, 0, 1), true, 50},
        {"green again", 30.5f, LaserState::Green, Color(0, 1, 0, 1), false, 50},
    };
    const float start = Time::Now();
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        StepUntil([&] { return Time::Now() - start >= p.until; }, 40.0f, 0.05f);
        EXPECT_EQ(laser->state, p.state);
        EXPECT_EQ(lamp->GetMaterial().color, p.lamp);
        EXPECT_EQ(laser->lineRenderer->Enabled(), p.beam);
        EXPECT_EQ(Health(first), p.health) << "every 2 s while red: at 20, 22, ..., 28";
        EXPECT_EQ(Health(second), p.health) << "both in the beam at the same step";
    }
}

TEST_F(TrapTest, ALaserPairsBeamGrowsToHalfAUnitInAFifthOfASecond) {
    SceneObject* pair = Place("Objects/LaserCouple", {-3, 1, 0});
    LaserCouple* laser = pair->GetComponent<LaserCouple>();
    StepFrames(1);
    // Setting the state directly skips the twenty seconds of green and yellow.
    laser->SetState(LaserState::Red);
    StepSeconds(0.1f, 0.01f);
    EXPECT_NEAR(laser->lineRenderer->startWidth, 0.27f, 0.04f);
    // The total is now 0.22 s, past the 0.2 s of growth, so the width has stopped at its final
    // value and can be compared exactly.
    StepSeconds(0.12f, 0.01f);
    EXPECT_FLOAT_EQ(laser->lineRenderer->startWidth, 0.5f);
    EXPECT_EQ(laser->lineRenderer->GetPosition(1).x, 1.0f) << "the line runs between the posts";
}

TEST_F(TrapTest, AnEnemyFallingIntoAKillZoneDiesOnceSoItsDeathCountsAndIsRemoved) {
    Place("Objects/KillObject", {0, -3, 0});
    // Without the floor the enemy drops from height 2 to the zone at -3.
    floor->SetActive(false);
    auto tpl = LoadTemplate("Enemies/Normal");
    SceneObject* enemyObject = world().Instantiate(*tpl, Vec3(0, 2, 0), Quat::Euler(0, 90, 0));
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> enemy(enemyObject);
    ASSERT_TRUE(StepUntil([&] { return !enemy; }, 3.0f, 0.02f));
    EXPECT_EQ(deaths->enemyDead, 1);
    EXPECT_TRUE(log.Contains("Kill player", LogLevel::Error));
}

} // namespace
