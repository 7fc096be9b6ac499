/*
 * Loads small scene files written by the fixture, directly and in the background. A load replaces
 * the objects of the scene before it, except those marked to be kept. The background test runs its
 * sequence on a kept object, as the sequence must outlive the scene it replaces.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class Loader : public Component {
public:
    std::shared_ptr<SceneLoad> op;
    bool finished = false;
    Sequence Load() {
        op = GetWorld().LoadSceneAsync("Second");
        op->allowSceneActivation = false;
        // With activation held back, the load stops at 0.9 and is not done. Waiting for IsDone
        // here would never end, since the release comes after this line.
        co_await Wait::Until([this] { return op->Progress() >= 0.9f; });
        op->allowSceneActivation = true;
        co_await Wait::Async(op);
        finished = true;
    }
};

class Scenes : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::string root = dataDir + "/assets";
        Resources::SetRoot(root);
        std::filesystem::create_directories(root + "/Scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test loads it.
        std::ofstream(root + "/Scenes/First.json")
            << R"({"name": "First", "children": [{"name": "A"}, {"name": "B"}]})";
        std::ofstream(root + "/Scenes/Second.json") << R"({"name": "Second", "children": [{"name": "C"}]})";
    }
};

TEST_F(Scenes, LoadByNameReplacesTheSceneButKeepsMarkedObjects) {
    ASSERT_TRUE(world().LoadScene("First"));
    ASSERT_TRUE(world().Find("A"));
    SceneObject* kept = world().CreateObject("Kept");
    world().KeepAcrossScenes(kept);
    ASSERT_TRUE(world().LoadScene("Second"));
    EXPECT_FALSE(world().Find("A"));
    EXPECT_TRUE(world().Find("C"));
    EXPECT_TRUE(world().Find("Kept"));
    EXPECT_EQ(world().ActiveSceneName(), "Second");
    EXPECT_FALSE(world().LoadScene("Missing"));
}

TEST_F(Scenes, AsyncLoadHoldsActivationBack) {
    world().LoadScene("First");
    SceneObject* host = world().CreateObject("Host");
    world().KeepAcrossScenes(host);
    Loader* loader = host->AddComponent<Loader>();
    loader->StartSequence(loader->Load());
    // StartSequence has already run Load up to its first wait, so op is set here.
    EXPECT_FALSE(loader->op->IsDone());
    StepFrames(1);
    EXPECT_TRUE(world().Find("A")); // loaded, held back
    EXPECT_FLOAT_EQ(loader->op->Progress(), 0.9f);
    StepFrames(3);
    EXPECT_TRUE(loader->finished);
    EXPECT_TRUE(world().Find("C"));
    EXPECT_FALSE(world().Find("A"));
}

} // namespace
