/*
 * Registers token and message listeners, delivers messages and subscribes to topics, then checks
 * what reached the callbacks. Results come back through the main-thread queue, so each test
 * settles before it looks at them. The fixture completes the dependency check first. Topic
 * outcomes also depend on the configured scenario, which one test switches between two
 * subscriptions.
 */
#include "sdk/analytics/MessagingClient.h"

#include "AnalyticsServiceFixture.h"

#include <thread>

namespace {

class MessagingClientTest : public AnalyticsServiceFixture {
protected:
    void SetUp() override {
        AnalyticsServiceFixture::SetUp();
        CheckDependencies();
    }
    sdk::MessagingClient& Messaging() { return Service().Messaging(); }
    // Set when the fixture object is built, on the thread that runs the test, for comparison
    // inside callbacks.
    const std::thread::id mainId = std::this_thread::get_id();
};

TEST_F(MessagingClientTest, TokenReachesEveryTokenListenerOnTheMainThread) {
    std::vector<std::string> first, second;
    Messaging().AddTokenReceivedListener([&](const std::string& token) {
        EXPECT_EQ(std::this_thread::get_id(), mainId);
        first.push_back(token);
    });
    Settle();
    // This listener is added after the token was delivered and must still receive it. The first
    // list staying at one entry shows that the token is not sent again to earlier listeners.
    Messaging().AddTokenReceivedListener([&](const std::string& token) { second.push_back(token); });
    Settle();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(Messaging().Token(), first[0]);
}

TEST_F(MessagingClientTest, MessagesReachListenersUntilRemoved) {
    std::vector<std::string> senders;
    const int id = Messaging().AddMessageReceivedListener(
        [&](const sdk::RemoteMessage& m) { senders.push_back(m.from); });
    Messaging().DeliverMessage({"/topics/all", "m1", {{"k", "v"}}});
    EXPECT_TRUE(senders.empty()) << "messages arrive through the main-thread queue";
    Settle();
    // The listener is removed after the first message has been handled, so "m2" finds no receiver
    // and the list keeps a single sender.
    Messaging().RemoveListener(id);
    Messaging().DeliverMessage({"/topics/all", "m2", {}});
    Settle();
    EXPECT_EQ(senders, (std::vector<std::string>{"/topics/all"}));
}

// Subscribing again to "all" reports success but does not add a second entry. The name with a
// space still gets its callback, with a failed result, so a caller is not left waiting.
TEST_F(MessagingClientTest, TopicsAreRecordedOnceAndInvalidNamesRefused) {
    std::vector<bool> outcomes;
    const auto record = [&](const sdk::TaskResult& r) { outcomes.push_back(r.succeeded); };
    engine::LogCapture log;
    Messaging().SubscribeToTopic("all", record);
    Messaging().SubscribeToTopic("timezone_offset-3", record);
    Messaging().SubscribeToTopic("all", record);
    Messaging().SubscribeToTopic("bad topic", record);
    Settle();
    EXPECT_EQ(Messaging().Topics(), (std::vector<std::string>{"all", "timezone_offset-3"}));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(log.Contains("bad topic", engine::LogLevel::Error));
}

TEST_F(MessagingClientTest, ARefusedSubscriptionFailsAndSubscribesToNothing) {
    sdk::AnalyticsScenario refusing;
    refusing.topicSubscriptionFails = true;
    // The scenario changes after the fixture's dependency check, so the app stays available and
    // just the subscription fails.
    SetScenario(refusing);
    std::vector<sdk::TaskResult> outcomes;
    Messaging().SubscribeToTopic("all", [&](const sdk::TaskResult& r) { outcomes.push_back(r); });
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].succeeded);
    // The error text has to name the topic, so that a failure can be traced to its subscription.
    EXPECT_NE(outcomes[0].error.find("all"), std::string::npos) << outcomes[0].error;
    EXPECT_TRUE(Messaging().Topics().empty());

    // A default scenario lets the same topic through, which also shows that the earlier refusal
    // left nothing behind.
    SetScenario({});
    Messaging().SubscribeToTopic("all", [&](const sdk::TaskResult& r) { outcomes.push_back(r); });
    Settle();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1].succeeded) << "the scenario is read at each subscription";
    EXPECT_EQ(Messaging().Topics(), std::vector<std::string>{"all"});
}

} // namespace
