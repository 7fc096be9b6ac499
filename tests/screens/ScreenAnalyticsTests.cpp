// Screens report through the analytics stand-in, whose task thread delivers the events.
#include "screens/ScreenTestWorld.h"

#include "foundation/analytics/FirebaseManager.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/AnalyticsServiceFixture.h"

using namespace engine;
using RerozevavFoundation::Firebase::FirebaseManager;

namespace {

// Runs a screen against an initialized analytics manager. SetUp goes from service to manager to
// screen, and Sent() reads back what the service was given.
class ScreenAnalyticsTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        FirebaseManager::ResetForTests();
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        FirebaseManager::Instance().Initialize(false);
        // Initialization finishes through the service's task thread, so IsInitialized() is checked
        // only after the service has settled.
        SettleAnalyticsService();
        ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        FirebaseManager::ResetForTests();
        ScreenTestWorld::TearDown();
    }
    // "name=value" of each event's first parameter, in order, for the events called `event`.
    std::vector<std::string> Sent(const std::string& event) {
        // Reports still waiting on the task thread would be missed without this, and an exact list
        // comparison would then fail.
        SettleAnalyticsService();
        std::vector<std::string> out;
        // Events without parameters are skipped. The first parameter must hold text, since Text()
        // is dereferenced unchecked.
        for (const auto& e : sdk::AnalyticsService::Get().Analytics().Events())
            if (e.name == event && !e.parameters.empty())
                out.push_back(e.parameters[0].Name() + "=" + *e.parameters[0].Text());
        return out;
    }
    BaseBox* screen = nullptr;
};

TEST_F(ScreenAnalyticsTest, EveryShowReportsThePopupsAppearance) {
    ShowAndSettle(screen);
    // The screen is still open here, so the second entry shows that a repeated Show() reports
    // again without a Close() between.
    screen->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(Sent("popup_appear"), (std::vector<std::string>{"name=TestScreen", "name=TestScreen"}));
}

TEST_F(ScreenAnalyticsTest, AReleaseReportsTheButtonsClickOnceEvenWhenTheClickClosesTheScreen) {
    ShowAndSettle(screen);
    Tap(CenterOf(screen, "PlayButton"));
    // The close button's click starts the fade-out, which switches the event system off mid-release.
    Tap(CenterOf(screen, "OpenButton"));
    StepSeconds(0.5f);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(Sent("button_click"), (std::vector<std::string>{"name=Play", "name=Close"}));
}

TEST_F(ScreenAnalyticsTest, AReleaseOffTheButtonStillReportsIt) {
    ShowAndSettle(screen);
    PressAt(CenterOf(screen, "PlayButton"));
    // The point (10, 10) lies off PlayButton, yet the report names the button that was pressed,
    // not what is under the release.
    ReleaseAt({10.0f, 10.0f});
    EXPECT_EQ(Sent("button_click"), (std::vector<std::string>{"name=Play"}));
}

} // namespace
