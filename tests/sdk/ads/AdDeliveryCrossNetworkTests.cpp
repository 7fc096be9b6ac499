#include "sdk/ads/AdDelivery.h"

#include "support/TestWorld.h"

#include <vector>

namespace {

// Two networks' deliveries, reset a different number of times, as a run's tests and start-ups do.
class AdDeliveryCrossNetworkTest : public TestWorld {
protected:
    void TearDown() override {
        first.Reset();
        second.Reset();
        TestWorld::TearDown();
    }
    sdk::AdDelivery first{"First network thread"};
    sdk::AdDelivery second{"Second network thread"};
};

TEST_F(AdDeliveryCrossNetworkTest, WorkOneNetworkSchedulesForAnotherRunsInThatOthersGeneration) {
    second.Reset();
    second.Reset();
    std::vector<int> ran;
    // A banner of the first network fails, and its facade shows the second network's banner instead.
    first.After(0.0, sdk::CallbackThread::Main, [&] {
        ran.push_back(1);
        second.After(0.0, sdk::CallbackThread::Main, [&] { ran.push_back(2); });
    });
    StepFrames(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(AdDeliveryCrossNetworkTest, WorkAJobSchedulesOnItsOwnDeliveryIsDroppedByAResetInBetween) {
    std::vector<int> ran;
    first.After(0.0, sdk::CallbackThread::Main, [&] {
        ran.push_back(1);
        first.After(0.5, sdk::CallbackThread::Main, [&] { ran.push_back(2); });
    });
    StepFrames(1);
    first.Reset();
    StepSeconds(1.0f);
    EXPECT_EQ(ran, std::vector<int>{1});
}

} // namespace
