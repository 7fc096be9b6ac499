/*
 * Checks the queue that carries work onto the main thread, here used from one thread. An action or
 * sequence is enqueued on a dispatcher component, StepFrames makes the component drain its queue,
 * and the order in which names land in a shared list shows what ran and when. The tests also cover
 * the published instance: the first dispatcher holds it until destroyed, and a later copy stays
 * disabled.
 */
#include "foundation/common/TRXMainThreadDispatcher.h"

#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using RerozevavFoundation::Common::TRXMainThreadDispatcher;

namespace {

class TRXMainThreadDispatcherTest : public TestWorld {
protected:
    TRXMainThreadDispatcher* AddDispatcher(const char* name = "RerozevavSDK") {
        return world().CreateObject(name)->AddComponent<TRXMainThreadDispatcher>();
    }
    std::vector<std::string> ran;
};

TEST_F(TRXMainThreadDispatcherTest, QueuedActionsRunInTheNextFrameInOrder) {
    TRXMainThreadDispatcher* dispatcher = AddDispatcher();
    for (const char* name : {"a", "b", "c"})
        dispatcher->Enqueue([this, name] { ran.push_back(name); });
    EXPECT_TRUE(ran.empty()) << "nothing runs at the call";
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    StepFrames(1);
    EXPECT_EQ(ran.size(), 3u) << "each action runs once";
}

TEST_F(TRXMainThreadDispatcherTest, ActionQueuedWhileDrainingRunsInTheSameDrain) {
    TRXMainThreadDispatcher* dispatcher = AddDispatcher();
    dispatcher->Enqueue([this, dispatcher] {
        ran.push_back("outer");
        dispatcher->Enqueue([this] { ran.push_back("inner"); });
    });
    dispatcher->Enqueue([this] { ran.push_back("second"); });
    StepFrames(1);
    // The inner action joins the back of the queue, behind "second", which was already waiting; it
    // neither runs nested inside "outer" nor waits for another frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST_F(TRXMainThreadDispatcherTest, QueuedSequenceRunsOnTheDispatcherAcrossFrames) {
    TRXMainThreadDispatcher* dispatcher = AddDispatcher();
    // The list is passed as a parameter and not captured. A coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object, which could be gone when the
    // sequence resumes.
    auto steps = [](std::vector<std::string>* out) -> engine::Sequence {
        out->push_back("first");
        co_await engine::Wait::Frames(2);
        out->push_back("third frame");
    };
    dispatcher->Enqueue(steps(&ran));
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    // The sequence started in frame one and waits two frames, so it resumes in frame three.
    StepFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third frame"}));
}

TEST_F(TRXMainThreadDispatcherTest, ASecondDispatcherStaysDisabledAndNeverDrains) {
    TRXMainThreadDispatcher* first = AddDispatcher();
    TRXMainThreadDispatcher* second = AddDispatcher("SecondRoot");
    EXPECT_EQ(TRXMainThreadDispatcher::Instance(), first);
    EXPECT_TRUE(first->Enabled());
    EXPECT_FALSE(second->Enabled());
    // A disabled dispatcher still accepts actions, but no frame drains it.
    second->Enqueue([this] { ran.push_back("second"); });
    StepFrames(3);
    EXPECT_TRUE(ran.empty());
    world().DestroyNow(&second->Owner());
    EXPECT_EQ(TRXMainThreadDispatcher::Instance(), first) << "the later copy leaves the published one alone";
}

TEST_F(TRXMainThreadDispatcherTest, DestroyedDispatcherIsNoLongerPublished) {
    TRXMainThreadDispatcher* first = AddDispatcher();
    world().DestroyNow(&first->Owner());
    EXPECT_EQ(TRXMainThreadDispatcher::Instance(), nullptr);
    // With the earlier one destroyed the place is free, so a new dispatcher is published and
    // enabled, unlike a second copy beside a living one.
    TRXMainThreadDispatcher* next = AddDispatcher("NextRoot");
    EXPECT_EQ(TRXMainThreadDispatcher::Instance(), next);
    EXPECT_TRUE(next->Enabled());
}

TEST_F(TRXMainThreadDispatcherTest, AFailingActionDoesNotStopTheOthers) {
    TRXMainThreadDispatcher* dispatcher = AddDispatcher();
    // The drain catches the exception, logs its message as an error and goes on with the next
    // action.
    dispatcher->Enqueue([] { throw std::runtime_error("adapter callback failed"); });
    dispatcher->Enqueue([this] { ran.push_back("after"); });
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Contains("adapter callback failed", engine::LogLevel::Error));
}

} // namespace
