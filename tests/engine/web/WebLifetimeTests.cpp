#include "engine/web/LoopbackServer.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/web/Web.h"
#include "engine/web/WebSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

namespace {

// Makes and closes worlds itself, so it does not use the shared test world.
class WebLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        MainThread::Clear();
        loopback.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            loopback.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        loopback.server().Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("fast", "text/plain");
        });
        loopback.Start();
        clock = std::make_shared<ManualClock>();
        world = std::make_unique<World>(clock);
    }
    void TearDown() override {
        world.reset();
        MainThread::Clear();
    }
    void Frame() {
        clock->Advance(1.0f / 60.0f);
        world->Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool FramesUntil(const std::function<bool()>& predicate, double realSeconds = 5.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }

    LoopbackServer loopback;
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<World> world;
};

TEST_F(WebLifetime, ClosingTheWorldAbortsRunningRequestsWithoutCallbacks) {
    auto request = Web::Get(loopback.Url("/slow"), {}, 10.0f);
    int calls = 0;
    request->completed.Add([&](const WebRequest&) { ++calls; });
    ASSERT_TRUE(loopback.WaitForHeld(1));

    auto started = std::chrono::steady_clock::now();
    world.reset(); // the server still holds its answer: closing must not wait for it
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(took, 2.0);

    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Aborted());
    EXPECT_EQ(request->Response().errorKind, WebErrorKind::Network);
    loopback.Release();

    // A new world never hears of the old request.
    world = std::make_unique<World>(clock);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(calls, 0);
    request->Abort(); // harmless on a finished request
}

TEST_F(WebLifetime, AbortFinishesAtOnceAndNeverCallsBack) {
    auto request = Web::Get(loopback.Url("/slow"), {}, 10.0f);
    int calls = 0;
    request->completed.Add([&](const WebRequest&) { ++calls; });
    ASSERT_TRUE(loopback.WaitForHeld(1));

    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Aborted());
    EXPECT_EQ(request->Response().error, "aborted");
    EXPECT_EQ(world->GetSystem<WebSystem>().PendingCount(), 0);

    loopback.Release();
    auto other = Web::Get(loopback.Url("/fast"));
    ASSERT_TRUE(FramesUntil([&] { return other->IsDone(); }));
    EXPECT_EQ(calls, 0);
}

class Waiter : public Component {
public:
    bool resumed = false;
    Sequence Wait(std::shared_ptr<WebRequest> request) {
        co_await Wait::Async(request);
        resumed = true;
    }
};

TEST_F(WebLifetime, ASequenceWhoseObjectIsDestroyedIsNotResumed) {
    auto* waiter = world->CreateObject("waiter")->AddComponent<Waiter>();
    Ref<Waiter> ref(waiter);
    auto request = Web::Get(loopback.Url("/slow"), {}, 10.0f);
    waiter->StartSequence(waiter->Wait(request));
    world->Destroy(&waiter->Owner());
    Frame();
    EXPECT_FALSE(ref);

    loopback.Release();
    ASSERT_TRUE(FramesUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Response().body, "late");
    EXPECT_EQ(world->GetScheduler().RunningSequenceCount(), 0);
}

TEST_F(WebLifetime, ARequestWithoutAWorldIsRefused) {
    world.reset();
    LogCapture log;
    auto request = Web::Get(loopback.Url("/fast"));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().errorKind, WebErrorKind::Network);
    EXPECT_TRUE(log.Contains("without a world", LogLevel::Error));
}

} // namespace
