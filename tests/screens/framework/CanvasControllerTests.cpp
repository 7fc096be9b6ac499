/*
 * Checks when the canvas controller asks for an app-open ad after the app was paused. The
 * controller notes the time at the pause and compares it with the clock on return, so the tests
 * move the wall clock between the two instead of stepping frames. A subclass counts the requests,
 * which keeps the limit, the remote value and the removed-ads setting apart from any real ad.
 */
#include "screens/ScreenTestWorld.h"

#include "core/remoteconfig/RemoteConfigManager.h"
#include "engine/prefs/Prefs.h"
#include "screens/framework/CanvasController.h"

using namespace engine;

namespace {

// Counts the app-open ads the controller asks for.
class RecordingCanvasController : public CanvasController {
public:
    int adsAsked = 0;

protected:
    void ShowAppOpenAd() override { ++adsAsked; }
};

class CanvasControllerTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        controller = world().CreateObject("Canvas Controller")->AddComponent<RecordingCanvasController>();
        StepFrames(1);
    }
    // The clock must move between the two calls, as the pause is measured from one to the other.
    void Sleep(double seconds) {
        world().SetAppPaused(true);
        wallClock().Advance(seconds);
        world().SetAppPaused(false);
        StepFrames(1);
    }
    RecordingCanvasController* controller = nullptr;
};

TEST_F(CanvasControllerTest, APauseRecordsTheLocalTime) {
    EXPECT_EQ(controller->startPauseGame, DateTime::MinValue());
    world().SetAppPaused(true);
    EXPECT_EQ(controller->startPauseGame, DateTime::Now());
    EXPECT_EQ(controller->startPauseGame.Kind(), DateTimeKind::Local);
    world().SetAppPaused(false);
}

// The comparison is strict: 10.0 s asks for nothing, 10.5 s does. Each pause is judged afresh, so
// the count grows by one per long pause however long it lasts.
TEST_F(CanvasControllerTest, OnlyAPauseLongerThanTheRemoteSleepAsksForAnAd) {
    Sleep(10.0);
    EXPECT_EQ(controller->adsAsked, 0) << "10 s is not more than the 10 s of seconds_sleep_show_ads";
    Sleep(10.5);
    EXPECT_EQ(controller->adsAsked, 1);
    Sleep(3600.0);
    EXPECT_EQ(controller->adsAsked, 2);
}

TEST_F(CanvasControllerTest, TheSleepIsTheRemoteValueOnceTheDefaultsAreHandedOver) {
    RemoteConfigManager::Init();
    Sleep(10.5);
    EXPECT_EQ(controller->adsAsked, 1) << "the game's default is 10";
    RerozevavFoundation::Firebase::FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
        {{RemoteConfigManager::SECONDS_SLEEP_SHOW_ADS, 30}});
    // With the remote value at 30, a pause of 29 s no longer asks although it is far above the
    // default of 10; 31 s does.
    Sleep(29.0);
    EXPECT_EQ(controller->adsAsked, 1);
    Sleep(31.0);
    EXPECT_EQ(controller->adsAsked, 2);
}

TEST_F(CanvasControllerTest, NoAdAfterAdsWereRemoved) {
    // A stored 1 means that the ads were removed, so even 60 s asks for nothing.
    Prefs::SetInt("ShowAd", 1);
    Sleep(60.0);
    EXPECT_EQ(controller->adsAsked, 0);
}

TEST_F(CanvasControllerTest, WithoutAPlacementTheRequestIsLogged) {
    auto* plain = world().CreateObject("Plain")->AddComponent<CanvasController>();
    (void)plain;
    Sleep(30.0);
    EXPECT_TRUE(log.Contains("no placement (aoaPauseGame) is set", LogLevel::Warning));
    // Both controllers hear the same pause: the plain one logs its warning while the recording one
    // counts its request.
    EXPECT_EQ(controller->adsAsked, 1);
}

} // namespace
