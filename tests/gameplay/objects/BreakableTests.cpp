/*
 * Drives breakable objects through whole scenes: a test places templates from JSON, shoots or
 * calls into them, steps simulated time and then reads the objects' own state. The shared fixture
 * supplies the world, the character, the audio record and the coin pool, and each test builds its
 * own level on top. Most scenes run as aim, step until a flag flips, then assert, so the order of
 * steps matters: a check made before an event proves that the event has not happened yet. Timed
 * effects are bracketed by one check just before and one just after the expected moment.
 */
#include "ObjectWorld.h"

#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/Random.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/objects/Breakable.h"
#include "gameplay/objects/GroundBox.h"
#include "gameplay/objects/IronBar.h"
#include "gameplay/objects/WoodBridge.h"
#include "gameplay/objects/WoodenBox.h"
#include "gameplay/objects/WoodenCrate.h"
#include "gameplay/pickups/Money.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/weapons/Axe.h"

#include <string>
#include <vector>

using namespace engine;
using GameResources::Scripts::Common::Method;

namespace {

class BreakableTest : public ObjectWorld {
protected:
    // Returns void because the fatal assertion macros of GoogleTest may only be used in void
    // functions. The two frames let the character run its first updates before a test aims or
    // reads its state.
    void Spawn(Vec3 at) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        StepFrames(2);
    }
    // Looks the block up by the name given in the level JSON, so the name must exist there: the
    // result of Find is dereferenced at once.
    static GroundBox* Block(SceneObject* level, const char* name) {
        return level->transform.Find(name)->Owner().GetComponent<GroundBox>();
    }
    // Counts pool entries that are both present and active, since an empty reference or a
    // switched-off coin is not on screen. Comparing the count before and after a burst gives the
    // number of coins that the burst dropped.
    int ActiveCoins() const {
        int n = 0;
        for (const Ref<SceneObject>& coin : coinPool->objectPool)
            if (coin && coin->ActiveSelf()) ++n;
        return n;
    }
};

// Covers the spread from a shot block to its listed neighbours. All three blocks list each other,
// so a broken neighbour points back at blocks that are already broken, and the sound count would
// reveal a second break with sound.
TEST_F(BreakableTest, AShotGroundBlockBreaksItsNeighboursAFifthOfATenthLaterAndNothingBreaksTwice) {
    Spawn({0, 0, 0});
    // Three blocks in a row under the ceiling, each listing the other two.
    SceneObject* level = Level(R"([
      {"$template": "Objects/GroundBox", "name": "A", "position": [-1, 6, 0],
       "overrides": {".": {"GroundBox": {"sideGroundBoxes": [{"$ref": "B"}, {"$ref": "C"}]}}}},
      {"$template": "Objects/GroundBox", "name": "B", "position": [0.36, 6, 0],
       "overrides": {".": {"GroundBox": {"sideGroundBoxes": [{"$ref": "A"}, {"$ref": "C"}]}}}},
      {"$template": "Objects/GroundBox", "name": "C", "position": [1.72, 6, 0],
       "overrides": {".": {"GroundBox": {"sideGroundBoxes": [{"$ref": "A"}, {"$ref": "B"}]}}}}])");
    GroundBox* a = Block(level, "A");
    GroundBox* b = Block(level, "B");
    GroundBox* c = Block(level, "C");
    ASSERT_EQ(a->sideGroundBoxes.size(), 2u);

    Aim({0, 60}); // straight up from the hand, at B
    // Steps of 0.01 s keep the moment of the break known to within one step. That precision is
    // needed because the neighbours follow after only 0.05 s, and a coarse step could jump over
    // the state where B alone is broken.
    ASSERT_TRUE(StepUntil([&] { return b->isBreak; }, 1.0f, 0.01f));
    EXPECT_FALSE(a->isBreak);
    EXPECT_FALSE(c->isBreak);
    EXPECT_FALSE(b->collider->Enabled());
    EXPECT_FALSE(b->childRigidbodies[0]->IsKinematic()) << "its pieces fall";
    EXPECT_TRUE(b->childColliders[0]->Enabled());
    EXPECT_EQ(audio->Count(GameSound::RockBreak), 1);
    StepSeconds(0.04f, 0.01f);
    EXPECT_FALSE(a->isBreak) << "not before 0.05 s";
    // Brings the time since B broke to 0.04 + 0.02 = 0.06 s, just past the 0.05 s delay, while the
    // check above ran at 0.04 s.
    StepSeconds(0.02f, 0.01f);
    EXPECT_TRUE(a->isBreak);
    EXPECT_TRUE(c->isBreak);
    StepSeconds(0.3f);
    EXPECT_EQ(audio->Count(GameSound::RockBreak), 1) << "neighbours break without the rope's sound";
    EXPECT_FALSE(player->isMove) << "the character stays where it is";
    // Total time since the break is now 0.06 + 0.3 + 3.0 = 3.36 s, which is past the roughly 3.2 s
    // that the pieces last.
    StepSeconds(3.0f);
    EXPECT_FALSE(b->childRigidbodies[0]->Owner().ActiveSelf()) << "pieces shrink away after about 3.2 s";
}

// Starts the fall by calling Impact directly, so no character is needed and frame 0 is exactly the
// moment of the touch. The links run both ways, which means that each plank also notifies the one
// that knocked it loose.
TEST_F(BreakableTest, APlankChainFallsTwoFramesPerHop) {
    // Four planks, each knowing its neighbours; the first is touched.
    SceneObject* level = Level(R"([
      {"$template": "Objects/WoodBridge", "name": "P1", "position": [-3, 4, 0],
       "overrides": {".": {"WoodBridge": {"woodBridgeRight": {"$ref": "P2"}}}}},
      {"$template": "Objects/WoodBridge", "name": "P2", "position": [-2, 4, 0],
       "overrides": {".": {"WoodBridge": {"woodBridgeRight": {"$ref": "P3"}, "woodBridgeLeft": {"$ref": "P1"}}}}},
      {"$template": "Objects/WoodBridge", "name": "P3", "position": [-1, 4, 0],
       "overrides": {".": {"WoodBridge": {"woodBridgeRight": {"$ref": "P4"}, "woodBridgeLeft": {"$ref": "P2"}}}}},
      {"$template": "Objects/WoodBridge", "name": "P4", "position": [0, 4, 0],
       "overrides": {".": {"WoodBridge": {"woodBridgeLeft": {"$ref": "P3"}}}}}])");
    std::vector<WoodBridge*> planks;
    for (const char* n : {"P1", "P2", "P3", "P4"})
        planks.push_back(level->transform.Find(n)->Owner().GetComponent<WoodBridge>());
    StepFrames(1);
    planks[0]->Impact({-3.5f, 4, 0}, {1, 0, 0});
    EXPECT_TRUE(planks[0]->isImpacted);
    EXPECT_TRUE(planks[0]->rigidbody->UseGravity());
    EXPECT_EQ(planks[0]->Owner().Layer(), Layers::NameToLayer("Piece"));
    // Frame on which each plank must be loose, two frames per hop. At frame 3, for example, P2 (2)
    // is loose while P3 (4) and P4 (6) still hang; checking all three on every frame catches a hop
    // that is too early as well as one that is too late.
    const int expectedFrame[] = {0, 2, 4, 6};
    for (int frame = 1; frame <= 6; ++frame) {
        StepFrames(1);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(planks[i]->isImpacted, frame >= expectedFrame[i])
                << "plank " << i + 1 << " frame " << frame;
    }
    EXPECT_EQ(audio->Count(GameSound::WoodCylinderBreak), 4)
        << "each plank once, though P2 hears from both sides";
    // A Ref turns false once its object is destroyed, so it can be asked safely after the plank is
    // gone, which the raw pointers in planks cannot.
    Ref<SceneObject> first(&planks[0]->Owner());
    StepSeconds(2.2f);
    EXPECT_TRUE(first) << "shrinking";
    // By now the six frames of the loop plus 2.2 + 0.4 = 2.6 s have passed since the touch, beyond
    // the 2.5 s lifetime.
    StepSeconds(0.4f);
    EXPECT_FALSE(first) << "gone 2.5 s after the touch";
}

TEST_F(BreakableTest, ACharacterTravellingIntoAPlankKnocksItLooseAwayFromTheTouch) {
    SceneObject* level =
        Level(R"([{"$template": "Objects/WoodBridge", "name": "P1", "position": [2, 1, 0]}])");
    Spawn({-4, 0, 0});
    // Held as a Ref because a loose plank is later destroyed; the wait below tests the reference
    // before reading through it.
    Ref<WoodBridge> plank(level->transform.Find("P1")->Owner().GetComponent<WoodBridge>());
    Aim({60, 0}); // over the plank, to the wall behind it
    ASSERT_TRUE(StepUntil([&] { return plank && plank->isImpacted; }, 2.0f));
    StepFrames(2, 0.02f);
    EXPECT_GT(plank->rigidbody->Velocity().x, 0.0f);
}

// One run of the pulled box test: the mode to switch on, the health given to the enemy as both
// maximum and current value, and the health left after one hit. Normal mode takes 10, so 2 - 10 =
// -8 shows that health is not held at zero. Special mode takes a fifth of 11, which is 2.2,
// rounded up to 3, leaving 8.
struct BoxCase {
    const char* name;
    bool special;
    int enemyHealth;
    int expectedHealth;
};

TEST_F(BreakableTest, APulledBoxIsKickedIntoTheEnemyNearItAndHurtsIt) {
    const BoxCase cases[] = {{"normal: 10", false, 2, -8}, {"special: ceil(0.2 x 11) = 3", true, 11, 8}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp for the test body and will call TearDown after it,
        // so tearing down first and setting up again keeps the calls paired. Each case thus gets a
        // fresh world, and object pointers from the previous case must not be used again.
        TearDown();
        SetUp();
        GamePlayData::isSpecialMode = c.special;
        Random::InitState(3);
        Spawn({-4, 0, 0});
        SceneObject* level = Level(R"([
          {"$template": "Objects/WoodenBox", "name": "Box", "position": [2, 0.5, 0]},
          {"$template": "Enemies/Normal", "name": "Enemy", "position": [3.5, 0, 0], "rotation": [0, -90, 0]}])");
        WoodenBox* box = level->transform.Find("Box")->Owner().GetComponent<WoodenBox>();
        BaseEnemy* enemy = level->transform.Find("Enemy")->Owner().GetComponentInChildren<BaseEnemy>();
        enemy->healthController->SetMaxHealth(c.enemyHealth, c.enemyHealth);
        // Collects the cause of each damage event. Comparing the whole list with a single entry
        // later proves both that the box was the cause and that it hurt the enemy once, not twice.
        std::vector<std::string> causes;
        enemy->healthController->OnTakeDamage.Add(
            [&](Vec3, Vec3, int, const std::string& cause) { causes.push_back(cause); });
        StepFrames(2);

        Aim({60, -9}); // a little down, into the box's face
        ASSERT_TRUE(StepUntil([&] { return box->IsPulled(); }, 1.0f));
        // Read while the box is still being pulled, which shows that the enemy is chosen as target
        // before the kick and not at the moment of it.
        EXPECT_EQ(box->targetBox.Get(), &enemy->Owner());
        ASSERT_TRUE(StepUntil([&] { return box->isKicked; }, 2.0f)) << "the character's arrival kicks it";
        EXPECT_FALSE(player->grapplingGun->grappleRope->Enabled()) << "the kick lets go of the rope";
        EXPECT_FALSE(box->IsPulled());
        // The flight is short, so it is stepped at 0.01 s; the height compared next is then close
        // to the point of impact and fits the 0.35 tolerance.
        ASSERT_TRUE(StepUntil([&] { return box->isBroken; }, 0.2f, 0.01f));
        EXPECT_NEAR(box->GetTransform().Position().y, enemy->GetTransform().Position().y + 1.0f, 0.35f)
            << "it flies to 1 above the enemy";
        EXPECT_EQ(enemy->healthController->CurrentHealth(), c.expectedHealth);
        EXPECT_EQ(causes, std::vector<std::string>{Method::Box});
        EXPECT_EQ(box->Owner().GetComponent<RigidBody>(), nullptr) << "the box's body is gone";
        EXPECT_TRUE(box->_breakable->broken);
        EXPECT_EQ(audio->Count(GameSound::WoodBoxBreak), 1);
    }
    GamePlayData::isSpecialMode = false;
}

// The counterpart to the pulled box: the rope passes over it, so the bump must break it without
// the kick. The direction stored on the box is the character's travel, here along +x, and its
// pieces take their motion from it.
TEST_F(BreakableTest, ABoxBumpedByACharacterThatDidNotPullItBurstsAtOnceInTheDirectionOfTravel) {
    Spawn({-4, 0, 0});
    SceneObject* level =
        Level(R"([{"$template": "Objects/WoodenBox", "name": "Box", "position": [2, 0.5, 0]}])");
    WoodenBox* box = level->transform.Find("Box")->Owner().GetComponent<WoodenBox>();
    StepFrames(2);
    Aim({60, 0}); // over the box, to the wall behind it
    ASSERT_TRUE(StepUntil([&] { return box->isBroken; }, 2.0f));
    EXPECT_FALSE(box->isKicked);
    EXPECT_NEAR(box->direction.x, 1.0f, 1e-3f);
    StepFrames(2, 0.02f);
    RigidBody* piece = box->_breakable->rigidbodies[0].Get();
    EXPECT_FALSE(piece->IsKinematic());
    EXPECT_GT(piece->Velocity().x, 0.0f) << "the pieces fly on along the character's travel";
}

// Bursts 40 boxes per case by calling Broken directly, without stepping a frame, so the coins must
// become active within that call. Fixing the random seed makes the run repeatable; the limits of
// 11 to 29 dropping bursts leave room around the expected 20.
TEST_F(BreakableTest, HalfOfTheBurstsDropOneToNineCoinsExceptInATutorialLevel) {
    struct Case {
        bool tutorial;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "normal");
        GamePlayData::isTutorial = c.tutorial;
        Random::InitState(11);
        int dropping = 0;
        int total = 0;
        for (int i = 0; i < 40; ++i) {
            SceneObject* object = Place("Objects/WoodenBox", {float(i % 10) - 5, 3, 0});
            WoodenBox* box = object->GetComponent<WoodenBox>();
            const int before = ActiveCoins();
            box->Broken({0, 1, 0}, box->GetTransform().Position());
            const int dropped = ActiveCoins() - before;
            EXPECT_LE(dropped, 9);
            if (dropped > 0) ++dropping;
            total += dropped;
            // Switches the coins off again so that the next burst starts from zero active coins
            // and can reuse pooled ones.
            for (const Ref<SceneObject>& coin : coinPool->objectPool)
                if (coin) coin->SetActive(false);
        }
        if (c.tutorial) {
            EXPECT_EQ(total, 0);
        } else {
            EXPECT_GT(dropping, 10);
            EXPECT_LT(dropping, 30);
        }
    }
    GamePlayData::isTutorial = false;
}

// The parts are checked right after Break, before time moves on, because the bar is destroyed
// later and its part pointer is then no longer valid. The Ref is read at 2.9 s and at 3.1 s, on
// either side of the three seconds.
TEST_F(BreakableTest, AnIronBarLetsItsPartsFallAndIsGoneThreeSecondsLater) {
    SceneObject* bar = Place("Objects/IronBar", {0, 5, 0});
    Ref<SceneObject> ref(bar);
    IronBar* ironBar = bar->GetComponent<IronBar>();
    ironBar->Break();
    EXPECT_FALSE(bar->GetComponent<BoxCollider>()->Enabled());
    RigidBody* part = bar->transform.Children()[0]->Owner().GetComponent<RigidBody>();
    EXPECT_FALSE(part->IsKinematic());
    StepSeconds(2.9f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(BreakableTest, ACrateBumpedByTheCharacterKnocksItBackAndFreesTheAxeEnemyInside) {
    Spawn({-4, 0, 0});
    SceneObject* level =
        Level(R"([{"$template": "Objects/WoodenCrate", "name": "Crate", "position": [2, 0.7, 0]}])");
    WoodenCrate* crate = level->transform.Find("Crate")->Owner().GetComponent<WoodenCrate>();
    // The enemy and the first prize are fetched while the crate is whole, so the same objects can
    // be compared before and after the break.
    AxeNormalEnemy* enemy = crate->normalEnemy.Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isInWoodenCrate);
    SceneObject* prize = crate->prices[0].Get();
    EXPECT_FALSE(prize->ActiveSelf());
    StepFrames(2);
    Aim({60, 0}); // over the crate to the wall; the travel runs into it
    ASSERT_TRUE(StepUntil([&] { return crate->isBroken; }, 2.0f));
    EXPECT_TRUE(player->isHit);
    // The character travels towards +x, so a push back has a negative x. The y part must stay at
    // zero, which means that the bump neither lifts it nor presses it down.
    EXPECT_LT(player->hitForceMax.x, 0.0f) << "pushed back against its travel";
    EXPECT_NEAR(player->hitForceMax.y, 0.0f, 1e-4f);
    EXPECT_FALSE(enemy->isInWoodenCrate) << "the enemy inside is freed";
    EXPECT_TRUE(prize->ActiveSelf());
    EXPECT_FALSE(crate->mesh->Enabled());
    EXPECT_FALSE(crate->col->Enabled());
    EXPECT_TRUE(crate->_breakable->broken);
    EXPECT_EQ(audio->Count(GameSound::WoodBoxBreak), 1);
}

// Makes the axe turn back by letting the character run into it, then expects the crate to break on
// the return leg.
TEST_F(BreakableTest, AReturningAxeBreaksACrateOnItsWayAndEnds) {
    Spawn({-4, 0, 0});
    SceneObject* level = Level(R"([
      {"$template": "Objects/WoodenCrate", "name": "Crate", "position": [4.07, 3.5, 0]},
      {"$template": "Weapons/Axe", "name": "Axe", "position": [3, 1.2, 0]}])");
    // The crate sits on the straight line between the axe at (3, 1.2) and the point (5, 5.5) given
    // to Throw. At height 3.5 that line has covered 2.3 / 4.3 = 0.535 of its length, so x is 3 + 2
    // x 0.535 = 4.07. Moving one of these points means computing the crate's position again.
    WoodenCrate* crate = level->transform.Find("Crate")->Owner().GetComponent<WoodenCrate>();
    Axe* axe = level->transform.Find("Axe")->Owner().GetComponent<Axe>();
    StepFrames(2);
    axe->speed = 0.05f; // hangs in the character's path
    axe->Throw({5, 5.5f, 0}, {-3, 1.2f, 0});
    Aim({60, 0});
    ASSERT_TRUE(StepUntil([&] { return axe->isReturn; }, 3.0f));
    ASSERT_TRUE(StepUntil([&] { return crate->isBroken; }, 1.0f)) << "the crate lies on the way back";
    EXPECT_TRUE(axe->IsDeactivate);
    EXPECT_FALSE(crate->normalEnemy->isInWoodenCrate);
}

// Guards the link between a box and the shot that pulled it. A box that bursts after being let go
// must leave alone the rope of a newer shot, even though both shots use the same rope component.
TEST_F(BreakableTest, ABoxPulledByAnEarlierShotLetsGoOfNoLaterRope) {
    Spawn({-4, 0, 0});
    SceneObject* level =
        Level(R"([{"$template": "Objects/WoodenBox", "name": "Box", "position": [5, 0.5, 0]}])");
    WoodenBox* box = level->transform.Find("Box")->Owner().GetComponent<WoodenBox>();
    StepFrames(2);
    Aim({60, -5});
    // Waits for both flags so that the first shot is really pulling and the character is under way
    // before the second aim interrupts it.
    ASSERT_TRUE(StepUntil([&] { return box->IsPulled() && player->isMove; }, 2.0f));
    Aim({0, 60}); // a new aim lets go of the box, the next shot goes to the ceiling
    EXPECT_FALSE(box->IsPulled());
    ASSERT_TRUE(StepUntil([&] { return player->isMove; }, 2.0f));
    GrappleRope* rope = player->grapplingGun->grappleRope.Get();
    ASSERT_TRUE(rope->Enabled());
    box->Broken({0, 1, 0}, box->GetTransform().Position());
    EXPECT_TRUE(rope->Enabled()) << "the box's burst belongs to the earlier shot";
    EXPECT_TRUE(player->isMove);
}

} // namespace
