/*
 * Checks the path of a load from GameController::LoadLevel, which resets the static GamePlayData
 * record, through LevelController, which picks a file, removes the old level and builds the new
 * one, to the LevelLoadDone event posted at the end. The fixture writes small level files and a
 * scene holding both controllers into the test's data folder. Probes in the levels write to a
 * shared journal, which shows the order in which levels are created, disabled and reached by
 * events. The remaining tests feed in missing or unsuitable files.
 */
#include "support/TestWorld.h"

#include "core/events/EventDispatcher.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "gameplay/level/GameController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelData.h"

#include <any>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Probes are created from JSON and cannot be handed a reference, so they reach the fixture's list
// through this pointer. It has to be set before a level is built.
std::vector<std::string>* journal = nullptr;

// Sits on a level's root: notes the PlayGame posts it hears, and posts one itself when created, as
// a level object may do while the level is being built.
class LevelProbe : public Component {
public:
    bool postOnCreate = false;
    void OnPlayGame(const std::any&) { journal->push_back(Owner().Name() + " heard PlayGame"); }

protected:
    void OnCreate() override {
        journal->push_back(Owner().Name() + " created");
        // OnCreate runs before OnEnable, so the probe has not registered yet and does not hear its
        // own post. Only levels that are still listening would note it.
        if (postOnCreate) EventDispatcherExtension::PostEvent(this, EventID::PlayGame);
    }
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &LevelProbe::OnPlayGame);
    }
    void OnDisable() override {
        // Noted before the listener is removed, so the journal marks the moment the level starts
        // to switch off.
        journal->push_back(Owner().Name() + " disabled");
        EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &LevelProbe::OnPlayGame);
    }
};

// Records what the running-level record holds when LevelLoadDone arrives.
class LoadDoneListener : public Component {
public:
    std::vector<int> totals;
    std::vector<LevelData*> levels;
    void OnLoadDone(const std::any&) {
        // Both values are copied while the event is being handled; reading them after the load
        // would not show whether the record was filled before the post.
        totals.push_back(GamePlayData::totalEnemies);
        levels.push_back(GamePlayData::levelData.Get());
    }

protected:
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::LevelLoadDone,
                                                   &LoadDoneListener::OnLoadDone);
    }
};

class LevelLoadingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Registry::Instance()
            .Component<LevelProbe>("LevelProbe")
            .Field("postOnCreate", &LevelProbe::postOnCreate);
        journal = &events;
        Resources::SetRoot(dataDir + "/assets");
        // The enemy count is the file number modulo 4, so file 7 has 3 enemies and file 10 has 2.
        // This lets the totals tell the levels apart.
        for (int file : {1, 7, 10, 19, 20, 21, 60})
            WriteLevel("Levels/Level_" + std::to_string(file), file % 4);
        for (int file : {3, 35})
            WriteLevel("LevelsSpecial/Level_" + std::to_string(file), 2);
        WriteLevel("LevelsTutorial/Level_2", 1);
        // A template that loads but has no LevelData, for the tests of refused levels.
        WriteDataFile("assets/Levels/Level_8.json", R"({"name": "Not a level"})");

        Template scene("gameplay scene",
                       {{"name", "GamePlay"},
                        {"children",
                         {{{"name", "Levels"},
                           {"components",
                            {{{"type", "LevelController"},
                              {"path", "Levels/Level_"},
                              {"pathLevelTutorial", "LevelsTutorial/Level_"}}}}},
                          {{"name", "Game"},
                           {"components",
                            {{{"type", "GameController"}, {"_levelController", {{"$ref", "Levels"}}}}}}}}}});
        SceneObject* root = world().Instantiate(scene);
        loader = root->GetComponentInChildren<LevelController>();
        game = root->GetComponentInChildren<GameController>();
        // These are fatal checks, because nearly every test goes on to use both pointers
        // unchecked.
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(game, nullptr);
        loadDone = world().CreateObject("Home")->AddComponent<LoadDoneListener>();
    }
    void TearDown() override {
        // The world goes down first, so that a probe disabled on the way can still write to the
        // journal. Clearing the pointer before that would make such a probe write through null.
        TestWorld::TearDown();
        journal = nullptr;
    }
    // A level root with `enemies` entries in its enemy list (placeholders: the count is what matters).
    void WriteLevel(const std::string& path, int enemies, bool postOnCreate = false) {
        Json list = Json::array();
        for (int i = 0; i < enemies; ++i)
            list.push_back(nullptr);
        Json level = {{"name", path},
                      {"components",
                       {{{"type", "LevelData"}, {"enemies", list}},
                        {{"type", "LevelProbe"}, {"postOnCreate", postOnCreate}}}}};
        // The path is both the file name and the root object's name, which is how LiveLevelName
        // shows the file that was used.
        WriteDataFile("assets/" + path + ".json", level.dump());
    }
    std::string LiveLevelName() const {
        return loader->levelObject ? loader->levelObject->Owner().Name() : std::string("none");
    }

    std::vector<std::string> events;
    LevelController* loader = nullptr;
    GameController* game = nullptr;
    LoadDoneListener* loadDone = nullptr;
};

TEST_F(LevelLoadingTest, LevelsAboveTheLastFileReuseFilesTenToFiftyNine) {
    EXPECT_EQ(GameController::Instance.Get(), game);
    struct Case {
        int level;
        int file;
    };
    // Up to level 60 the file has the level's own number. Above that it is 10 + level % 50, so 61
    // gives 21, 100 gives 10, and 110 and 160 both give 20.
    const Case cases[] = {{7, 7}, {60, 60}, {61, 21}, {100, 10}, {109, 19}, {110, 20}, {160, 20}};
    for (const Case& c : cases) {
        game->LoadLevel(c.level, false, false);
        EXPECT_EQ(loader->level, c.file) << "level " << c.level;
        EXPECT_EQ(LiveLevelName(), "Levels/Level_" + std::to_string(c.file)) << "level " << c.level;
        // The record keeps the level that was asked for, while the loader's level holds the file
        // number: for 100 they are 100 and 10.
        EXPECT_EQ(GamePlayData::level, c.level);
    }
}

TEST_F(LevelLoadingTest, SpecialAndTutorialLevelsUseTheirOwnPrefixes) {
    // The second argument asks for a special level and the third for a tutorial one.
    game->LoadLevel(3, true, false);
    EXPECT_EQ(LiveLevelName(), "LevelsSpecial/Level_3");
    // Special levels wrap in the same way: 10 + 75 % 50 = 35.
    game->LoadLevel(75, true, false);
    EXPECT_EQ(LiveLevelName(), "LevelsSpecial/Level_35");
    EXPECT_TRUE(GamePlayData::isSpecialMode);
    game->LoadLevel(2, false, true);
    EXPECT_EQ(LiveLevelName(), "LevelsTutorial/Level_2");
    EXPECT_TRUE(GamePlayData::isTutorial);
    // Both mode flags are set anew by each load, so the earlier special level leaves no trace.
    EXPECT_FALSE(GamePlayData::isSpecialMode);
}

TEST_F(LevelLoadingTest, LoadingResetsTheRunningLevelButKeepsWhatOutlivesALevel) {
    GamePlayData::isCancel = GamePlayData::isPlay = GamePlayData::pass = GamePlayData::isRevived = true;
    GamePlayData::isEndGame = GamePlayData::isTutorial = GamePlayData::isSpecialMode = true;
    GamePlayData::countEnemyDied = 4;
    GamePlayData::killStreak = 9;
    // Stars start again at 3 rather than 0, so -1 makes sure that the value really was written.
    GamePlayData::starsClaimed = -1;
    GamePlayData::methodDie = "Sword";
    GamePlayData::lastLivingPlayerPoint = 17;
    GamePlayData::timeStart = 5;
    GamePlayData::timeEnd = 50;

    game->LoadLevel(7, false, false);
    EXPECT_FALSE(GamePlayData::isCancel);
    EXPECT_FALSE(GamePlayData::isPlay);
    EXPECT_FALSE(GamePlayData::pass);
    EXPECT_FALSE(GamePlayData::isRevived);
    EXPECT_FALSE(GamePlayData::isEndGame);
    EXPECT_FALSE(GamePlayData::isTutorial);
    EXPECT_FALSE(GamePlayData::isSpecialMode);
    EXPECT_EQ(GamePlayData::countEnemyDied, 0);
    EXPECT_EQ(GamePlayData::killStreak, 0);
    EXPECT_EQ(GamePlayData::starsClaimed, 3);
    EXPECT_EQ(GamePlayData::level, 7);
    // These four fields were given odd values above and must come through the load unchanged,
    // unlike the rest of the record.
    EXPECT_EQ(GamePlayData::methodDie, "Sword");
    EXPECT_EQ(GamePlayData::lastLivingPlayerPoint, 17);
    EXPECT_EQ(GamePlayData::timeStart, 5);
    EXPECT_EQ(GamePlayData::timeEnd, 50);
}

TEST_F(LevelLoadingTest, LoadDoneIsPostedOnceTheRecordHoldsTheNewLevel) {
    game->LoadLevel(7, false, false);  // 7 % 4 = 3 enemies
    game->LoadLevel(10, false, false); // 2 enemies
    ASSERT_EQ(loadDone->totals.size(), 2u);
    EXPECT_EQ(loadDone->totals[0], 3);
    EXPECT_EQ(loadDone->totals[1], 2);
    // The record has to point to the new level by the time of the post, as listeners may read it
    // right there.
    EXPECT_EQ(loadDone->levels[1], loader->levelObject.Get());
    EXPECT_EQ(GamePlayData::levelData.Get(), loader->levelObject.Get());
}

TEST_F(LevelLoadingTest, TheOldLevelIsDisabledBeforeTheNewOneIsMade) {
    WriteLevel("Levels/Level_21", 1, true); // posts PlayGame while it is being made
    game->LoadLevel(7, false, false);
    Ref<SceneObject> old = &loader->levelObject->Owner();
    // Drops the entries of the first load, so the list below holds only what the switch from one
    // level to the next causes.
    events.clear();

    game->LoadLevel(61, false, false);
    // Level 61 uses file 21, whose probe posts PlayGame during creation. If the old level were
    // still enabled, an entry saying that Level_7 heard it would show up here.
    EXPECT_EQ(events, (std::vector<std::string>{"Levels/Level_7 disabled", "Levels/Level_21 created"}));
    ASSERT_TRUE(old);
    // Between the switch and the end of the frame the old object still exists but is inactive, so
    // it takes no part in the game.
    EXPECT_FALSE(old->ActiveSelf());
    StepFrames(1);
    EXPECT_FALSE(old); // removed at the end of the frame
}

TEST_F(LevelLoadingTest, TheLoaderReportsEachLoadAndDestroyWithTheFileIndex) {
    std::vector<std::string> calls;
    auto note = [&](const char* what) {
        // The list is captured by reference because the handlers run later, during the loads. The
        // index arrives as an int inside std::any, and another type would make the cast throw.
        return [&calls, what](const std::any& index) {
            calls.push_back(std::string(what) + " " + std::to_string(std::any_cast<int>(index)));
        };
    };
    loader->OnBeginLoad.Add(note("begin load"));
    loader->OnFinishLoad.Add(note("finish load"));
    loader->OnBeginDestroy.Add(note("begin destroy"));
    loader->OnFinishDestroy.Add(note("finish destroy"));
    game->LoadLevel(7, false, false);
    game->LoadLevel(100, false, false);
    // Destroy reports carry the old file's number and come before the new load begins. Level 100
    // is reported as 10, the file index.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin load 7", "finish load 7", "begin destroy 7",
                                               "finish destroy 7", "begin load 10", "finish load 10"}));
    loader->DestroyLevel();
    // Zero stands for no level, and levelObject is emptied at once instead of at the end of the
    // frame.
    EXPECT_EQ(loader->level, 0);
    EXPECT_FALSE(loader->levelObject);
    calls.clear();
    loader->DestroyLevel(); // nothing live: nothing happens
    EXPECT_TRUE(calls.empty());
}

class ListenerOwner : public Component {
public:
    int heard = 0;
    void OnLoad(const std::any&) { ++heard; }
};

TEST_F(LevelLoadingTest, ListenersAreRemovedByTheirLastEqualEntry) {
    auto* owner = world().CreateObject("Owner")->AddComponent<ListenerOwner>();
    // The same entry is added twice without being merged, so each removal takes away just one of
    // them.
    loader->RegisterListenerFinishLoad(owner, &ListenerOwner::OnLoad);
    loader->RegisterListenerFinishLoad(owner, &ListenerOwner::OnLoad);
    loader->RemoveListenerFinishLoad(owner, &ListenerOwner::OnLoad);
    game->LoadLevel(7, false, false);
    // One of the two entries is left, so a single load is heard once and not twice.
    EXPECT_EQ(owner->heard, 1);
    loader->RemoveListenerFinishLoad(owner, &ListenerOwner::OnLoad);
    game->LoadLevel(7, false, false);
    EXPECT_EQ(owner->heard, 1);
}

TEST_F(LevelLoadingTest, AMissingLevelIsLoggedAndLeavesNoLevelLive) {
    game->LoadLevel(7, false, false);
    Ref<SceneObject> old = &loader->levelObject->Owner();
    loadDone->totals.clear();
    // Level 42 is below the wrap limit, so it asks for its own file, which the fixture never
    // wrote.
    game->LoadLevel(42, false, false);
    EXPECT_TRUE(log.Contains("Levels/Level_42", LogLevel::Error));
    // The old level is given up before the new file is known to exist, so a failed load does not
    // fall back to it.
    EXPECT_FALSE(loader->levelObject);
    EXPECT_EQ(loader->level, 0);
    EXPECT_FALSE(GamePlayData::levelData);
    EXPECT_EQ(GamePlayData::totalEnemies, 0);
    // The record names the level that was asked for even though nothing was loaded; levelData is
    // what tells whether a level is live.
    EXPECT_EQ(GamePlayData::level, 42);
    // No LevelLoadDone is posted after a failure, so its listeners do not run with an empty level.
    EXPECT_TRUE(loadDone->totals.empty());
    StepFrames(1);
    EXPECT_FALSE(old);

    // The next good level loads as usual.
    game->LoadLevel(1, false, false);
    EXPECT_EQ(LiveLevelName(), "Levels/Level_1");
}

TEST_F(LevelLoadingTest, ATemplateWithoutALevelRootIsRefused) {
    game->LoadLevel(8, false, false);
    EXPECT_TRUE(log.Contains("has no LevelData", LogLevel::Error));
    EXPECT_FALSE(loader->levelObject);
    StepFrames(1);
    // The object had already been built when its missing LevelData was noticed, so it has to be
    // removed again by the end of the frame.
    EXPECT_EQ(world().Find("Not a level"), nullptr);
}

TEST_F(LevelLoadingTest, ARefusedTemplateIsSwitchedOffAtOnce) {
    // Replaces the plain file with one that carries a probe, so the refused object leaves entries
    // in the journal.
    WriteDataFile("assets/Levels/Level_8.json",
                  R"({"name": "Not a level", "components": [{"type": "LevelProbe"}]})");
    game->LoadLevel(8, false, false);
    EXPECT_TRUE(log.Contains("has no LevelData", LogLevel::Error));
    EXPECT_EQ(events, (std::vector<std::string>{"Not a level created", "Not a level disabled"}));
    // Posted before the frame ends, while the refused object still exists. Being switched off is
    // all that keeps it from hearing this.
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    EXPECT_EQ(events.size(), 2u) << "the refused template still heard the bus";
    StepFrames(1);
    EXPECT_EQ(world().Find("Not a level"), nullptr);
}

TEST_F(LevelLoadingTest, WithoutALevelControllerNothingIsLoaded) {
    auto* orphan = world().CreateObject("Orphan")->AddComponent<GameController>();
    // Called directly on the new component, whose controller reference was never filled in, unlike
    // that of the scene's own GameController.
    orphan->LoadLevel(7, false, false);
    EXPECT_TRUE(log.Contains("no level controller", LogLevel::Error));
    EXPECT_FALSE(GamePlayData::levelData);
    EXPECT_TRUE(loadDone->totals.empty());
}

} // namespace
