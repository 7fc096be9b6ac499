/*
 * Tests a holder of event subscriptions that can either run a handler inside the raise or hand it
 * to the main thread to run in the next frame. Clearing the holder unsubscribes its handlers, and
 * a choice made at subscription decides whether a notice already handed over still runs. The
 * handlers write to a local list by reference, so that list must outlive the holder and the queued
 * notices.
 */
#include "support/TestWorld.h"

#include "engine/core/MainThread.h"
#include "engine/core/Subscriptions.h"

#include <memory>
#include <string>
#include <vector>

using engine::Subscriptions;
using Strings = std::vector<std::string>;

namespace {

// What an SDK object offers: notices raised wherever the SDK likes.
struct FakeSource {
    engine::SafeEvent<> OnLoaded;
    engine::SafeEvent<int> OnPaid;
};

class SubscriptionsTest : public TestWorld {};

TEST_F(SubscriptionsTest, HandedOverNoticesRunInTheNextFrameAndThoseStillOnTheirWayAfterAClearAreDropped) {
    auto source = std::make_shared<FakeSource>();
    Strings heard;
    auto notices = std::make_unique<Subscriptions>();
    notices->Listen(source->OnLoaded, engine::MainThread::Post, [&] { heard.push_back("loaded"); });
    notices->Listen(
        source->OnPaid, engine::MainThread::Post,
        [&](int value) { heard.push_back("paid " + std::to_string(value)); }, Subscriptions::AfterClear::Run);

    source->OnLoaded.Raise();
    source->OnPaid.Raise(7);
    EXPECT_EQ(heard, Strings{}) << "handed over, not run in the raise";
    StepFrames(1);
    EXPECT_EQ(heard, (Strings{"loaded", "paid 7"}));

    source->OnLoaded.Raise();
    source->OnPaid.Raise(8);
    // Both notices are already queued when the holder is cleared, so unsubscribing cannot recall
    // them: the load uses the default and is dropped, while AfterClear::Run lets the payment
    // through.
    notices->Clear();
    EXPECT_EQ(source->OnLoaded.Count(), 0u) << "unsubscribed";
    EXPECT_EQ(source->OnPaid.Count(), 0u);
    StepFrames(1);
    EXPECT_EQ(heard, (Strings{"loaded", "paid 7", "paid 8"}))
        << "the late load is dropped, the paid value kept";

    notices.reset();
    std::weak_ptr<FakeSource> weak = source;
    source.reset();
    EXPECT_TRUE(weak.expired()) << "the source is let go once cleared";
}

TEST_F(SubscriptionsTest, SubscriptionsMadeAfterAClearCountAgain) {
    FakeSource source;
    Strings heard;
    Subscriptions notices;
    notices.Listen(source.OnLoaded, engine::MainThread::Post, [&] { heard.push_back("first view"); });
    source.OnLoaded.Raise();
    // Clear leaves the holder usable, so a notice queued before it must be told apart from one
    // queued after it.
    notices.Clear();
    notices.Listen(source.OnLoaded, engine::MainThread::Post, [&] { heard.push_back("second view"); });
    source.OnLoaded.Raise();
    StepFrames(1);
    EXPECT_EQ(heard, Strings{"second view"}) << "the first view's late notice is dropped, the second's runs";
}

TEST_F(SubscriptionsTest, DirectSubscriptionsRunInTheRaiseAndGoWithTheirHolder) {
    engine::Event<int> loaded;
    engine::SafeEvent<> clicked;
    Strings heard;
    {
        Subscriptions notices;
        notices.Listen(loaded, [&](int unit) { heard.push_back("loaded " + std::to_string(unit)); });
        notices.Listen(clicked, [&] { heard.push_back("clicked"); });
        loaded.Raise(3);
        clicked.Raise();
        EXPECT_EQ(heard, (Strings{"loaded 3", "clicked"})) << "no hand-over: run at once";
        EXPECT_FALSE(notices.Empty());
    }
    // The holder has gone out of scope, and its destructor unsubscribed both handlers without a
    // call to Clear.
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_EQ(clicked.Count(), 0u);
    loaded.Raise(4);
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
