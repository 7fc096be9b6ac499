/*
 * Checks how a LevelData swaps the character placed in its template for the one of the current
 * skin, hands it health, points the camera at it and wakes its enemies. MakeLevel builds a level
 * from JSON, and the first frame then runs its start, so tests set skins, saved health or the
 * placed character's points between the two. Later respawns come from Revive or a skin change and
 * reuse the recorded spawn pose. Replaced characters are switched off at once but live until the
 * frame ends, so tests track them through Ref.
 */
#include "support/TestWorld.h"

#include "core/data/GameData.h"
#include "core/events/EventDispatcher.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/skins/SkinController.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// An enemy that only notes what the level asks of it.
class SleepyEnemy : public BaseEnemy {
public:
    std::vector<bool> wakeUps;
    void SetCanAttack(bool) override {}
    // IsWakeUp is kept up to date as well as the list, so code that reads the flag sees the state
    // it asked for.
    void SetWakeUp(bool value) override {
        IsWakeUp = value;
        wakeUps.push_back(value);
    }
};

// Notes what a component of the character finds of its own object as it is switched off.
class DisableWitness : public Component {
public:
    bool disabled = false;
    bool foundController = false;

protected:
    void OnDisable() override {
        disabled = true;
        // GetComponent finds the controller only while the object is still whole. A null here
        // would mean that the character was being torn down before it was switched off.
        foundController = Owner().GetComponent<PlayerController>() != nullptr;
    }
};

class LevelDataTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // MakeLevel names this type in JSON, so it has to be registered before a level is built.
        // Naming BaseEnemy as its base lets it stand in the level's enemy list.
        Registry::Instance().Component<SleepyEnemy>("SleepyEnemy").Base<BaseEnemy>();
        SceneObject* cameraObject = world().CreateObject("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Camera>();
        camera->SetAspect(0.5f);
        camera->fieldOfView = 30.0f;
        follow = cameraObject->AddComponent<CameraFollow>();
        skins = world().CreateObject("Skins")->AddComponent<SkinController>();
    }

    // A level whose template places the character at (2, 3) turned 90 degrees, with `enemies`
    // enemies and the camera bounds at y -5 and 60.
    LevelData* MakeLevel(int enemies, bool special = false, const std::string& placed = "Characters/Player") {
        Json list = Json::array();
        Json children = Json::array();
        // The nested template is renamed to Placed so that the player reference below can find it.
        // A character spawned later carries its own template's name instead, which tells the two
        // apart.
        children.push_back(
            {{"$template", placed}, {"name", "Placed"}, {"position", {2, 3, 0}}, {"rotation", {0, 90, 0}}});
        for (int i = 0; i < enemies; ++i) {
            std::string name = "Enemy" + std::to_string(i);
            // The name serves twice: the enemy's healthController points to its own object through
            // it, and so does the level's enemy list. It must therefore be unique within the
            // level.
            children.push_back({{"name", name},
                                {"components",
                                 {{{"type", "SleepyEnemy"}, {"healthController", {{"$ref", name}}}},
                                  {{"type", "HealthController"}, {"maxHealth", 3}, {"currentHealth", 3}}}}});
            list.push_back({{"$ref", name}});
        }
        children.push_back({{"name", "Low"}, {"position", {0, -5, 0}}});
        children.push_back({{"name", "High"}, {"position", {0, 60, 0}}});
        Json data = {{"type", "LevelData"}, {"isModeSpecial", special},    {"player", {{"$ref", "Placed"}}},
                     {"enemies", list},     {"minPos", {{"$ref", "Low"}}}, {"maxPos", {{"$ref", "High"}}}};
        Json root = {{"name", "Level"}, {"children", children}};
        root["components"] = Json::array({data});
        // Returned before any frame has run, so player still refers to the placed character and
        // the level has not started.
        return world().Instantiate(Template("test level", root))->GetComponent<LevelData>();
    }
    SleepyEnemy* Enemy(LevelData& level, int i) {
        // The cast holds because MakeLevel puts nothing but SleepyEnemy in the list. A destroyed
        // enemy gives null, and an index past the list throws.
        return static_cast<SleepyEnemy*>(level.enemies.at(i).Get());
    }
    // The colour the skin gives the character's body.
    static Color BodyColour(PlayerController& character) {
        Transform* mesh = character.GetTransform().Find("Hips/Mesh");
        // A character without this mesh yields a default colour rather than a crash, so the
        // comparison fails as an ordinary test failure.
        return mesh ? mesh->Owner().GetComponent<MeshRenderer>()->DrawColor() : Color();
    }
    Color SkinColour(CharacterKey key) {
        // The expected colour is read from a temporary copy of the skin's shop model, which is
        // destroyed at once so that it does not stay in the world under test.
        SceneObject* model = world().Instantiate(*skins->GetCharacterData(key)->asset->templateInShop);
        Color colour = model->GetComponent<MeshRenderer>()->DrawColor();
        world().DestroyNow(model);
        return colour;
    }

    Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    SkinController* skins = nullptr;
};

TEST_F(LevelDataTest, FirstStartSpawnsTheSkinsCharacterWhereTheTemplatePlacedOne) {
    // The skin is chosen before the level starts, so the very first spawn must already use it.
    skins->SetCurrentCharacter(CharacterKey::Viking);
    LevelData* level = MakeLevel(0);
    // A Ref turns false once its object is destroyed, so it can show later that the placed
    // character is gone; a raw pointer could not.
    Ref<PlayerController> placed = level->player;
    ASSERT_TRUE(placed);
    StepFrames(1);

    PlayerController* live = level->player.Get();
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(placed); // the placed character is gone
    EXPECT_EQ(PlayerController::Instance.Get(), live);
    EXPECT_EQ(BodyColour(*live), SkinColour(CharacterKey::Viking));
    EXPECT_EQ(live->GetTransform().Parent(), &level->GetTransform());
    EXPECT_EQ(live->GetTransform().Position(), Vec3(2, 3, 0));
    // The spawn position is recorded for later revives, which must not depend on where the
    // character has moved.
    EXPECT_EQ(level->posRevive, Vec3(2, 3, 0));
    EXPECT_NEAR(live->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    EXPECT_EQ(follow->target.Get(), &live->Owner());
    // At aspect 0.5 the visible height is 23, so the margin is 4.6 and the bounds -5 and 60 become
    // -0.4 and 55.4.
    const float margin = follow->MaximumVisibleHeight() / 5.0f;
    EXPECT_NEAR(follow->minValues.y, -5.0f + margin, 1e-4f);
    EXPECT_NEAR(follow->maxValues.y, 60.0f - margin, 1e-4f);
    EXPECT_TRUE(follow->isFollow);
    EXPECT_FLOAT_EQ(camera->fieldOfView, follow->fieldOfView);
    EXPECT_FALSE(log.Contains("HealthBar not found"));
}

TEST_F(LevelDataTest, NormalLevelsGiveTheCharacterTheSavedHealthWithinTheLevelsMaximum) {
    struct Case {
        int savedLevel;
        int savedHealth;
        int maximum;
        int current;
        int savedAfter;
    };
    // The maximum is 10 at levels 5 and 30, and 30 from level 31 on. Level 31 itself refills the
    // character, so a saved 7 becomes 30, whereas level 32 keeps the 7. A saved value of zero or
    // less also gives full health, and whatever the character receives is written back to the
    // saved data.
    const Case cases[] = {
        {30, 7, 10, 7, 7},    {31, 7, 30, 30, 30},
        {32, 7, 30, 7, 7},    {5, 0, 10, 10, 10}, // died in an earlier level: full health
        {40, -3, 30, 30, 30},                     //
        {5, 25, 10, 25, 25},                      // points carried over from a special level are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
        SystemData::SetLevel(c.savedLevel);
        GameData::SetCurrentHealth(c.savedHealth);
        LevelData* level = MakeLevel(0);
        StepFrames(1);
        ASSERT_TRUE(level->player);
        EXPECT_EQ(level->player->GetMaxHealth(), c.maximum);
        EXPECT_EQ(level->player->GetCurrentHealth(), c.current);
        EXPECT_EQ(GameData::CurrentHealth(), c.savedAfter);
        // The level is removed at once, so the next case starts with no earlier level or character
        // around.
        world().DestroyNow(&level->Owner());
    }
}

TEST_F(LevelDataTest, SpecialLevelsCarryThePointsOfTheCharacterTheyReplace) {
    GamePlayData::isSpecialMode = true;
    GameData::SetCurrentHealth(3);
    LevelData* level = MakeLevel(0, true);
    // This has to happen before the first frame, while player is still the placed character whose
    // points are carried over.
    level->player->healthController->SetMaxHealth(9, 9); // the points the level's author gave it
    StepFrames(1);
    ASSERT_TRUE(level->player);
    EXPECT_TRUE(level->player->isModeSpecial);
    EXPECT_EQ(level->player->GetCurrentHealth(), 9);
    // A special level neither reads nor overwrites the saved health: the character gets 9 while
    // the saved 3 stays.
    EXPECT_EQ(GameData::CurrentHealth(), 3);

    level->player->SetMaxHealth(4, 4); // what the flow does before a revive
    level->Revive();
    ASSERT_TRUE(level->player);
    EXPECT_EQ(level->player->GetCurrentHealth(), 4);
    EXPECT_EQ(level->player->GetTransform().Position(), Vec3(2, 3, 0));
}

TEST_F(LevelDataTest, ReviveSwitchesTheOldCharacterOffWholeBeforeItIsDestroyed) {
    LevelData* level = MakeLevel(0);
    StepFrames(1);
    Ref<PlayerController> before = level->player;
    ASSERT_TRUE(before);
    // The witness sits on the live character's own object, so it is switched off together with it
    // and can look for its sibling controller at that moment.
    auto* witness = before->Owner().AddComponent<DisableWitness>();

    level->Revive();
    ASSERT_TRUE(level->player);
    EXPECT_NE(level->player.Get(), before.Get());
    // The witness must be read before the next frame, because it is destroyed along with the old
    // character when that frame ends.
    EXPECT_TRUE(witness->disabled);
    EXPECT_TRUE(witness->foundController) << "the old character was destroyed before it was switched off";
    StepFrames(1);
    EXPECT_FALSE(before);
}

TEST_F(LevelDataTest, ASkinChangeRespawnsAtTheSpawnPoseNotWhereTheCharacterStands) {
    LevelData* level = MakeLevel(0);
    StepFrames(1);
    // Moved away from the spawn point, so a respawn that used the current position would end up at
    // (8, 8).
    level->player->GetTransform().SetPosition({8, 8, 0});
    Ref<PlayerController> before = level->player;

    // Unlike SetCurrentCharacter in the first test, this call also makes a running level respawn
    // its character, with no frame in between.
    skins->ChangeCurrentCharacter(CharacterKey::Ninja);
    ASSERT_TRUE(level->player);
    EXPECT_NE(level->player.Get(), before.Get());
    EXPECT_EQ(BodyColour(*level->player), SkinColour(CharacterKey::Ninja));
    EXPECT_EQ(level->player->GetTransform().Position(), Vec3(2, 3, 0));
    EXPECT_EQ(follow->target.Get(), &level->player->Owner());
    StepFrames(1);
    EXPECT_FALSE(before);
}

TEST_F(LevelDataTest, EnemiesAreScaledAtEachEnableAndWokenAndPutToSleepWithThePlay) {
    LevelData* level = MakeLevel(3);
    StepFrames(1);
    EXPECT_EQ(level->GetTotalEnemies(), 3);
    EXPECT_NEAR(Enemy(*level, 0)->GetTransform().LocalScale().x, 1.2f, 1e-6f);
    level->Owner().SetActive(false);
    level->Owner().SetActive(true);
    // The factor of 1.2 applies again to the current scale at each enable: 1.2 * 1.2 = 1.44.
    // Switching a level off and on therefore makes its enemies grow.
    EXPECT_NEAR(Enemy(*level, 0)->GetTransform().LocalScale().y, 1.44f, 1e-5f);

    // An enemy lost to a kill zone stays counted and is skipped.
    world().DestroyNow(&Enemy(*level, 1)->Owner());
    // The count comes from the length of the list, not from the enemies still alive, so totals do
    // not shrink during play.
    EXPECT_EQ(level->GetTotalEnemies(), 3);

    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    EventDispatcher::Instance()->PostEvent(EventID::EndGame);
    EXPECT_EQ(Enemy(*level, 0)->wakeUps, (std::vector<bool>{true, false}));
    EXPECT_EQ(Enemy(*level, 2)->wakeUps, (std::vector<bool>{true, false}));
}

TEST_F(LevelDataTest, ADisabledLevelHearsNothing) {
    LevelData* level = MakeLevel(1);
    StepFrames(1);
    level->Owner().SetActive(false);
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    skins->ChangeCurrentCharacter(CharacterKey::Ninja);
    EXPECT_TRUE(Enemy(*level, 0)->wakeUps.empty());
    // The skin has changed but the inactive level did not respawn, so the body keeps its old
    // colour.
    EXPECT_NE(BodyColour(*level->player), SkinColour(CharacterKey::Ninja));
}

// Skins whose characters lack parts: the level reports them and play goes on.
class LevelDataBrokenSkins : public LevelDataTest {
protected:
    void SetUp() override {
        LevelDataTest::SetUp();
        Resources::SetRoot(dataDir + "/assets");
        // The reference "." points to the object itself, so this character has a controller and
        // health but no bar to show it.
        Json barless = {{"name", "Barless"},
                        {"components",
                         {{{"type", "PlayerController"}, {"healthController", {{"$ref", "."}}}},
                          {{"type", "HealthController"}}}}};
        WriteDataFile("assets/Characters/Barless.json", barless.dump());
        WriteDataFile("assets/Skins/Basic.json",
                      R"({"characterKey": "Basic", "template": {"$asset": "Characters/Barless"}})");
        // This skin names no template at all, which is the other broken case.
        WriteDataFile("assets/Skins/Ninja.json", R"({"characterKey": "Ninja"})");
    }
};

TEST_F(LevelDataBrokenSkins, ACharacterWithoutAHealthBarIsReported) {
    LevelData* level = MakeLevel(0, false, "Characters/Barless");
    StepFrames(1);
    ASSERT_TRUE(level->player);
    // The placed character was renamed Placed, so the name Barless proves that a new one was
    // spawned in its stead.
    EXPECT_EQ(level->player->Owner().Name(), "Barless");
    EXPECT_TRUE(log.Contains("HealthBar not found", LogLevel::Error));
}

TEST_F(LevelDataBrokenSkins, ASkinWithoutACharacterTemplateSpawnsNothingAndBreaksNothing) {
    skins->SetCurrentCharacter(CharacterKey::Ninja);
    LevelData* level = MakeLevel(1, false, "Characters/Barless");
    StepFrames(2);
    // The placed character is gone too: a failed spawn leaves player empty instead of keeping the
    // old one.
    EXPECT_FALSE(level->player);
    EXPECT_TRUE(log.Contains("no character template", LogLevel::Error));
    // Each path that touches the character is tried with none present: a revive, a skin change and
    // the start of play.
    level->Revive();
    EventDispatcher::Instance()->PostEvent(EventID::ChangeCharacter);
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    EXPECT_FALSE(level->player);
    // The enemies are still woken, so a missing character does not cut the PlayGame handling
    // short.
    EXPECT_EQ(Enemy(*level, 0)->wakeUps, (std::vector<bool>{true}));
}

} // namespace
