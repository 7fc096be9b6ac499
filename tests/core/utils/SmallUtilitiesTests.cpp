/*
 * Covers small helpers whose behaviour depends on time, frames or scene loads: shared wait
 * objects, child removal, objects that switch themselves off, tagged logging and objects kept
 * between scenes. The timing tests step simulated seconds to just before and just after a
 * deadline, some at half speed, to show that waits follow game time.
 */
#include "support/TestWorld.h"

#include "core/utils/DontDestroy.h"
#include "core/utils/GameHelper.h"
#include "core/utils/TRDebug.h"
#include "core/utils/TimedObject.h"
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Counts finished waits, so a test can see when each sequence gets past its co_await.
class Waiter : public Component {
public:
    int done = 0;
    Sequence WaitHalfASecond() {
        co_await GameHelper::WaitForSeconds(0.5f);
        ++done;
    }
};

class Utilities : public TestWorld {};

TEST_F(Utilities, OneWaitObjectPerExactDuration) {
    const Wait::Seconds& a = GameHelper::WaitForSeconds(0.5f);
    const Wait::Seconds& b = GameHelper::WaitForSeconds(0.5f);
    // Only 0.00001 s longer, yet it must get its own object: durations are matched exactly, not
    // rounded to a common one.
    const Wait::Seconds& c = GameHelper::WaitForSeconds(0.50001f);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_FLOAT_EQ(c.seconds, 0.50001f);
}

TEST_F(Utilities, ASharedWaitServesManySequencesInScaledTime) {
    auto* first = world().CreateObject("a")->AddComponent<Waiter>();
    first->StartSequence(first->WaitHalfASecond());
    StepSeconds(0.25f);
    auto* second = world().CreateObject("b")->AddComponent<Waiter>();
    second->StartSequence(second->WaitHalfASecond());
    // The first waiter has now had 0.55 s and is done. The second began 0.25 s later and has had
    // only 0.3 s, although both await the same object.
    StepSeconds(0.3f);
    EXPECT_EQ(first->done, 1);
    EXPECT_EQ(second->done, 0) << "each waiter keeps its own deadline";
    world().SetTimeScale(0.5f);
    StepSeconds(0.3f); // 0.15 s of game time: 0.45 s in all for the second
    EXPECT_EQ(second->done, 0);
    // Another 0.1 s of game time brings the second waiter to 0.55 s, past its half second.
    StepSeconds(0.2f);
    EXPECT_EQ(second->done, 1);
}

TEST_F(Utilities, DestroyAllChildrenDeactivatesThemAtOnceAndRemovesThemAtTheEndOfTheFrame) {
    SceneObject* parent = world().CreateObject("Parent");
    SceneObject* a = world().CreateObject("A", &parent->transform);
    world().CreateObject("B", &parent->transform);
    // The Ref notices the destruction, whereas the raw pointer may only be used until the frame
    // ends.
    Ref<SceneObject> aRef(a);
    GameHelper::DestroyAllChildren(parent->transform);
    EXPECT_FALSE(a->ActiveSelf());
    StepFrames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(parent->transform.ChildCount(), 0);
}

class TimedObjects : public TestWorld {
protected:
    SceneObject* Effect(float lifetime) {
        SceneObject* o = world().CreateObject("Effect");
        // Inactive while the lifetime is set, because the wait begins when the object is enabled
        // and must see the right value.
        o->SetActive(false);
        o->AddComponent<TimedObject>()->lifetime = lifetime;
        o->SetActive(true);
        return o;
    }
};

TEST_F(TimedObjects, DeactivatesItsObjectAfterItsLifetime) {
    SceneObject* fx = Effect(5.0f);
    StepSeconds(4.9f);
    EXPECT_TRUE(fx->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(TimedObjects, ReenablingStartsAFreshWait) {
    SceneObject* fx = Effect(5.0f);
    StepSeconds(2.0f);
    fx->SetActive(false);
    StepSeconds(1.0f);
    fx->SetActive(true);
    // By now 7.9 s have passed since the first activation, so a surviving first wait would have
    // ended at 5 s. Only the 4.9 s since re-enabling may count.
    StepSeconds(4.9f);
    EXPECT_TRUE(fx->ActiveSelf()) << "the first wait was stopped when the effect went back to its pool";
    StepSeconds(0.2f);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(TimedObjects, SlowMotionStretchesTheLifetime) {
    SceneObject* fx = Effect(1.0f);
    world().SetTimeScale(0.5f);
    // At half speed 1.9 s are 0.95 s of game time, just short of the lifetime; the next 0.2 s make
    // it 1.05 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(fx->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(Utilities, TRDebugWritesTaggedLines) {
    TRDebug::LogWarning("x");
    TRDebug::LogError("bad");
    // A null text must produce an empty line and neither crash nor be skipped, which is why four
    // lines are expected below.
    TRDebug::Log(static_cast<const char*>(nullptr));
    TRDebug::LogFormat("{0} of {1}", 3, "five");
    std::vector<LogLine> lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "<color=yellow>WARNING: x</color>");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].text, "<color=red>bad</color>");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "3 of five");
}

class KeptObjects : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::string root = dataDir + "/assets";
        // Points asset loading at the test's own folder, so LoadScene finds the small scene
        // written below.
        Resources::SetRoot(root);
        std::filesystem::create_directories(root + "/Scenes");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before any test loads it.
        std::ofstream(root + "/Scenes/Next.json") << R"({"name": "Next", "children": [{"name": "C"}]})";
    }
};

TEST_F(KeptObjects, DontDestroyKeepsItsObjectAcrossSceneLoads) {
    SceneObject* kept = world().CreateObject("Kept");
    kept->AddComponent<DontDestroy>();
    // The counterpart without the component: its disappearance proves that the load really cleared
    // the old scene.
    world().CreateObject("Dropped");
    ASSERT_TRUE(world().LoadScene("Next"));
    StepFrames(1);
    EXPECT_NE(world().Find("Kept"), nullptr);
    EXPECT_EQ(world().Find("Dropped"), nullptr);
}

} // namespace
